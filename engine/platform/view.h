#pragma once

#include "engine/base/design_size.h"
#include "engine/base/math.h"

#include <string>

namespace stage {

// Bits of the render surface, asked for before it is created.
struct ContextAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;

    constexpr bool operator==(const ContextAttributes&) const = default;
};

// The render view: a window of any pixel size showing the design area, by default stretched to fill
// it on each axis separately, so nothing is cropped and nothing is letter-boxed.
class View {
public:
    enum class Fit {
        // Each axis scaled on its own: the visible area is the design area.
        Stretch,
        // One scale for both axes, the design area whole and centred: the visible area grows beyond it
        // along the window's longer side (a tall phone sees more above and below), never distorted.
        Extend,
    };

    explicit View(std::string title, Size frameSize = kDesignSize);

    // Read by the backend when it creates the surface.
    static void setContextAttributes(const ContextAttributes& attributes);
    static ContextAttributes contextAttributes();

    const std::string& title() const { return m_title; }

    // The window in pixels.
    void setFrameSize(Size pixels);
    Size frameSize() const { return m_frameSize; }

    void setDesignResolutionSize(Size design);
    Size designResolutionSize() const { return m_designSize; }

    void setFit(Fit fit);
    Fit fit() const { return m_fit; }

    // Pixels per design unit on each axis.
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }

    // The part of the design plane the window shows, in design units: the design area itself when
    // stretched; when extended, a larger one centred on it (its origin then lies below or left of 0).
    Size visibleSize() const { return m_visibleSize; }
    Vec2 visibleOrigin() const { return m_visibleOrigin; }

    // A window pixel (origin top-left) as a design point (origin bottom-left), and back.
    Vec2 windowToDesign(Vec2 windowPixel) const;
    Vec2 designToWindow(Vec2 designPoint) const;

private:
    void updateScale();

    std::string m_title;
    Size m_frameSize;
    Size m_designSize = kDesignSize;
    Fit m_fit = Fit::Stretch;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    Size m_visibleSize = kDesignSize;
    Vec2 m_visibleOrigin;
};

} // namespace stage
