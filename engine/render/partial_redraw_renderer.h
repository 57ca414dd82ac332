#pragma once

#include "engine/base/ref.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stage {

// Draws a frame again only where it differs from the last one, for a framebuffer that keeps its pixels
// from frame to frame (a browser canvas that preserves its drawing buffer). A frame's draws are kept
// and, at its end, compared with the last frame's: they are issued clipped to the box round the draws
// that differ (old and new), and a frame like the last one is not issued at all, so the browser has
// nothing new to show and copies nothing. The pixels come out as a whole frame would draw them. Draws
// into render targets go through at once, and a picture drawn into since the last frame counts as
// changed. Every frame is drawn whole until the framebuffer's size is known, and after redrawAll().
class PartialRedrawRenderer final : public Renderer {
public:
    explicit PartialRedrawRenderer(Renderer& wrapped) : m_wrapped(wrapped) {}

    // The framebuffer lost what it held (resized, a lost context): the next frame is drawn whole.
    void redrawAll() { m_redrawAll = true; }

    // Pixels the last frame drew (0 when it was like the one before), pixels drawn in all, and frames
    // issued or skipped since this renderer was made: for the page's figures and tests.
    double pixelsRedrawn() const { return m_pixelsRedrawn; }
    double pixelsRedrawnInAll() const { return m_pixelsRedrawnInAll; }
    int framesIssued() const { return m_framesIssued; }
    int framesSkipped() const { return m_framesSkipped; }

    void beginFrame(Size designSize, Color4F clearColor) override;
    void endFrame() override;
    void drawQuad(Texture* texture, const Vertex (&quad)[4], BlendFunc blend) override;
    void drawTriangles(Texture* texture, const Vertex* vertices, std::size_t count, BlendFunc blend) override;

    void pushTarget(RenderTarget& target, bool clear, Color4F clearColor) override;
    void popTarget() override;
    void clearTarget(RenderTarget& target, Color4F clearColor) override;

    bool readFrame(int& width, int& height, std::uint8_t* rgbaOut, std::size_t capacity) override {
        return m_wrapped.readFrame(width, height, rgbaOut, capacity);
    }
    bool readTarget(RenderTarget& target, std::vector<std::uint8_t>& rgbaOut) override {
        return m_wrapped.readTarget(target, rgbaOut);
    }
    int drawCallsThisFrame() const override { return m_wrapped.drawCallsThisFrame(); }
    std::size_t prepare(Texture& texture) override { return m_wrapped.prepare(texture); }

private:
    struct Draw {
        // Held so that no other picture takes its address while the next frame is compared.
        RefPtr<Texture> texture;
        std::uint64_t version = 0;
        BlendFunc blend;
        bool quad = true;
        // Drawn into since the frame before (a render target's picture).
        bool drawnInto = false;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        // Framebuffer pixels it may touch.
        PixelBox box;
    };
    struct Frame {
        Size designSize;
        Color4F clearColor;
        int width = 0;
        int height = 0;
        std::vector<Draw> draws;
        std::vector<Vertex> vertices;
    };

    void record(Texture* texture, const Vertex* vertices, std::size_t count, BlendFunc blend, bool quad);
    bool sameDraw(const Draw& a, const Draw& b) const;
    PixelBox changedArea() const;
    void issue(const PixelBox& area, bool whole);
    void drewInto(const RenderTarget& target);
    bool inFrame() const { return m_inFrame && m_targetDepth == 0; }

    Renderer& m_wrapped;
    Frame m_frame;
    Frame m_last;
    // Pictures of render targets drawn into since the last frame was compared.
    std::vector<const Texture*> m_drawnInto;
    bool m_inFrame = false;
    int m_targetDepth = 0;
    bool m_redrawAll = true;
    double m_pixelsRedrawn = 0.0;
    double m_pixelsRedrawnInAll = 0.0;
    int m_framesIssued = 0;
    int m_framesSkipped = 0;
};

} // namespace stage
