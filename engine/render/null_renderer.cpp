/*
 * Counts frames, quads, triangles and draw calls without drawing. Accepted draws pass through
 * batch, which adds a draw call when no batch is open or when texture, blend function or kind of
 * primitive changes; frame and target changes close the batch, so the next draw counts anew.
 */
#include "engine/render/null_renderer.h"

namespace stage {

void NullRenderer::beginFrame(Size designSize, Color4F clearColor) {
    ++m_frames;
    m_drawCalls = 0;
    m_quads = 0;
    m_triangles = 0;
    m_targetDepth = 0;
    breakBatch();
}

void NullRenderer::endFrame() {
    m_targetDepth = 0;
    breakBatch();
}

// Quads and free triangles go out in separate calls, as in the GL renderer.
void NullRenderer::batch(const Texture* texture, BlendFunc blend, bool triangles) {
    if (m_batchOpen && texture == m_batchTexture && blend == m_batchBlend && triangles == m_batchTriangles)
        return;
    m_batchOpen = true;
    m_batchTexture = texture;
    m_batchBlend = blend;
    m_batchTriangles = triangles;
    ++m_drawCalls;
}

void NullRenderer::drawQuad(Texture* texture, const Vertex (&)[4], BlendFunc blend) {
    batch(texture, blend, false);
    ++m_quads;
}

void NullRenderer::drawTriangles(Texture* texture, const Vertex*, std::size_t count, BlendFunc blend) {
    // Too few vertices for a triangle: neither counted nor allowed to break the open batch.
    if (count < 3)
        return;
    batch(texture, blend, true);
    m_triangles += static_cast<int>(count / 3);
}

void NullRenderer::pushTarget(RenderTarget&, bool, Color4F) {
    ++m_targetDepth;
    breakBatch();
}

void NullRenderer::popTarget() {
    // An unmatched pop leaves the depth at zero.
    if (m_targetDepth > 0)
        --m_targetDepth;
    breakBatch();
}

void NullRenderer::clearTarget(RenderTarget&, Color4F) {}

bool NullRenderer::readFrame(int& width, int& height, std::uint8_t*, std::size_t) {
    width = 0;
    height = 0;
    return false;
}

} // namespace stage
