/*
 * Checks that NullRenderer, which produces no pixels, still counts draw calls, quads, triangles
 * and frames by the batching rules of the GL renderer, and that its reads fail.
 */
#include "engine/render/null_renderer.h"

#include "engine/render/render_target.h"
#include "engine/render/texture.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

class NullRendererTest : public ::testing::Test {
protected:
    // Releases the textures and targets that the test left in the autorelease pool.
    void TearDown() override { AutoreleasePool::shared().drain(); }

    void quad(Texture* texture, BlendFunc blend = BlendFunc::premultiplied()) {
        // Zeroed corners will do, since the tests look at counts and not at positions.
        const Vertex corners[4] = {};
        renderer.drawQuad(texture, corners, blend);
    }

    NullRenderer renderer;
    Texture* a = Texture::create(1, 1, {255, 255, 255, 255});
    Texture* b = Texture::create(1, 1, {255, 255, 255, 255});
};

TEST_F(NullRendererTest, CountsDrawCallsAsTheGlRendererBatches) {
    renderer.beginFrame({768, 1024}, {});
    quad(a);
    quad(a);
    quad(b);
    quad(b, BlendFunc::additive());
    quad(b, BlendFunc::additive());
    const Vertex triangle[3] = {};
    renderer.drawTriangles(b, triangle, 3, BlendFunc::additive());
    // Two vertices make no whole triangle, so they add neither a triangle nor a draw call.
    renderer.drawTriangles(b, triangle, 2, BlendFunc::additive());
    renderer.endFrame();
    // The batches are a twice, b alone, b additive twice, then the triangle, which cannot join
    // quads even with the same texture and blend.
    EXPECT_EQ(renderer.drawCallsThisFrame(), 4);
    EXPECT_EQ(renderer.quadsThisFrame(), 5);
    EXPECT_EQ(renderer.trianglesThisFrame(), 1);

    renderer.beginFrame({768, 1024}, {});
    EXPECT_EQ(renderer.drawCallsThisFrame(), 0);
    // The per-frame counts restart, while the frame count keeps running.
    EXPECT_EQ(renderer.framesBegun(), 2);
}

TEST_F(NullRendererTest, TargetsBreakBatchesAndHaveNoPixels) {
    RefPtr<RenderTarget> target = RenderTarget::create(4, 4);
    renderer.beginFrame({768, 1024}, {});
    quad(a);
    renderer.pushTarget(*target, true, {});
    EXPECT_EQ(renderer.targetDepth(), 1);
    quad(a);
    renderer.popTarget();
    quad(a);
    renderer.endFrame();
    // All three quads share a texture and blend, so the splits come from the push and the pop.
    EXPECT_EQ(renderer.drawCallsThisFrame(), 3);
    EXPECT_EQ(renderer.targetDepth(), 0);

    std::uint8_t pixel[4];
    int w = -1, h = -1;
    EXPECT_FALSE(renderer.readFrame(w, h, pixel, sizeof pixel));
    std::vector<std::uint8_t> pixels;
    EXPECT_FALSE(renderer.readTarget(*target, pixels));
}

} // namespace
} // namespace stage
