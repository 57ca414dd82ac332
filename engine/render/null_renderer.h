#pragma once

#include "engine/render/renderer.h"

#include <cstdint>

namespace stage {

// A renderer without pixels, for runs and tests that need none. It counts what it is asked to
// draw and merges draws by texture and blend function as the GL renderer does (which also splits
// where a draw's tint, filtering or opacity changes its shader or blending).
class NullRenderer final : public Renderer {
public:
    void beginFrame(Size designSize, Color4F clearColor) override;
    void endFrame() override;

    void drawQuad(Texture* texture, const Vertex (&quad)[4], BlendFunc blend) override;
    void drawTriangles(Texture* texture, const Vertex* vertices, std::size_t count, BlendFunc blend) override;

    void pushTarget(RenderTarget& target, bool clear, Color4F clearColor) override;
    void popTarget() override;
    void clearTarget(RenderTarget& target, Color4F clearColor) override;

    bool readFrame(int& width, int& height, std::uint8_t* rgbaOut, std::size_t capacity) override;

    int drawCallsThisFrame() const override { return m_drawCalls; }

    // Since the frame began.
    int quadsThisFrame() const { return m_quads; }
    int trianglesThisFrame() const { return m_triangles; }
    int framesBegun() const { return m_frames; }
    int targetDepth() const { return m_targetDepth; }

private:
    void batch(const Texture* texture, BlendFunc blend, bool triangles);
    void breakBatch() { m_batchOpen = false; }

    int m_drawCalls = 0;
    int m_quads = 0;
    int m_triangles = 0;
    int m_frames = 0;
    int m_targetDepth = 0;

    bool m_batchOpen = false;
    const Texture* m_batchTexture = nullptr;
    BlendFunc m_batchBlend;
    bool m_batchTriangles = false;
};

} // namespace stage
