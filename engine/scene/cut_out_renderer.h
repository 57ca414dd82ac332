#pragma once

#include "engine/base/math.h"
#include "engine/render/renderer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stage {

// Passes draws on to another renderer, leaving out of every axis-aligned quad the part inside a hole:
// for a node drawn under an opaque box that a later node covers, whose pixels there nobody sees. Other
// draws (turned quads, triangles) pass whole. Targets and frames are the other renderer's.
class CutOutRenderer final : public Renderer {
public:
    // Quads smaller than this, in design units each way, are not worth cutting.
    static constexpr float kSmallestCut = 32.0f;

    void use(Renderer& renderer, const Rect& hole) {
        m_renderer = &renderer;
        m_hole = hole;
    }

    void drawQuad(Texture* texture, const Vertex (&quad)[4], BlendFunc blend) override;
    void drawTriangles(Texture* texture, const Vertex* vertices, std::size_t count,
                       BlendFunc blend) override {
        m_renderer->drawTriangles(texture, vertices, count, blend);
    }
    void beginFrame(Size designSize, Color4F clearColor) override {
        m_renderer->beginFrame(designSize, clearColor);
    }
    void endFrame() override { m_renderer->endFrame(); }
    void pushTarget(RenderTarget& target, bool clear, Color4F clearColor) override {
        m_renderer->pushTarget(target, clear, clearColor);
    }
    void popTarget() override { m_renderer->popTarget(); }
    void clearTarget(RenderTarget& target, Color4F clearColor) override {
        m_renderer->clearTarget(target, clearColor);
    }
    bool readFrame(int& width, int& height, std::uint8_t* rgbaOut, std::size_t capacity) override {
        return m_renderer->readFrame(width, height, rgbaOut, capacity);
    }
    bool readTarget(RenderTarget& target, std::vector<std::uint8_t>& rgbaOut) override {
        return m_renderer->readTarget(target, rgbaOut);
    }
    int drawCallsThisFrame() const override { return m_renderer->drawCallsThisFrame(); }
    bool keepsDrawsForLater() const override { return m_renderer->keepsDrawsForLater(); }
    std::size_t prepare(Texture& texture) override { return m_renderer->prepare(texture); }

private:
    Renderer* m_renderer = nullptr;
    Rect m_hole;
};

} // namespace stage
