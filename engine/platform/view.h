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

// The render view: a window of any pixel size showing the design area stretched to fill it on each
// axis separately, so nothing is cropped and nothing is letter-boxed.
class View {
public:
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

    // Pixels per design unit on each axis.
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }

    // Stretching shows the whole design area.
    Size visibleSize() const { return m_designSize; }
    Vec2 visibleOrigin() const { return {0.0f, 0.0f}; }

    // A window pixel (origin top-left) as a design point (origin bottom-left), and back.
    Vec2 windowToDesign(Vec2 windowPixel) const;
    Vec2 designToWindow(Vec2 designPoint) const;

private:
    void updateScale();

    std::string m_title;
    Size m_frameSize;
    Size m_designSize = kDesignSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
};

} // namespace stage
