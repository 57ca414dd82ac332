/*
 * Draws small scenes through the GL renderer into an offscreen 128 x 128 framebuffer and checks
 * the pixels read back, the number of draw calls and the lifetime of GL objects. A typical test
 * calls beginFrame, drawRect and the fixture's endFrame, which reads the frame back for pixel()
 * and countPixels(); tests that need just the call count end the frame on the renderer itself.
 * Render targets are pushed and popped around their drawing, then read with readTarget or drawn as
 * textures. Positions count from the bottom left, while pixel bytes are stored top row first.
 */
#include "engine/render/gles2_renderer.h"

#include "engine/render/gpu_fixture.h"
#include "engine/render/render_target.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

using testing::GpuTest;

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

class Gles2RendererTest : public GpuTest {};

TEST_F(Gles2RendererTest, QuadCoversExactlyItsRectangleWithYUp) {
    beginFrame();
    drawRect(renderer(), nullptr, {10, 20, 30, 40}, kWhite);
    endFrame();
    EXPECT_EQ(countPixels([](Color4B c) { return c.r > 128; }), 30 * 40);
    // The rectangle covers x 10 to 39 and y 20 to 59: two opposite corners inside it are lit, and
    // the pixels just left of it and just above it are not.
    EXPECT_TRUE(near(pixel(10, 20), kWhite)) << pixel(10, 20);
    EXPECT_TRUE(near(pixel(39, 59), kWhite)) << pixel(39, 59);
    EXPECT_TRUE(near(pixel(9, 20), kBlack)) << pixel(9, 20);
    EXPECT_TRUE(near(pixel(10, 60), kBlack)) << pixel(10, 60);
}

TEST_F(Gles2RendererTest, DesignAreaIsStretchedOntoTheFramebuffer) {
    // A design area twice the framebuffer's size draws everything at half size.
    renderer().beginFrame({kWidth * 2.0f, kHeight * 2.0f}, {0, 0, 0, 1});
    drawRect(renderer(), nullptr, {0, 0, 64, 128}, kWhite);
    endFrame();
    // The scale is 128 / 256 = 0.5 on both axes, so 64 x 128 units cover 32 x 64 pixels.
    EXPECT_EQ(countPixels([](Color4B c) { return c.r > 128; }), 32 * 64);
}

TEST_F(Gles2RendererTest, TextureRowsAppearTopFirst) {
    // 1x2 picture: red on top, blue below.
    auto* texture = Texture::create(1, 2, {255, 0, 0, 255, 0, 0, 255, 255});
    beginFrame();
    drawRect(renderer(), texture, {0, 0, 10, 20});
    endFrame();
    // The texel centres land at y = 15 and y = 5, so rows 17 and 2 lie outside the span where
    // filtering mixes the two colours.
    EXPECT_TRUE(near(pixel(5, 17), {255, 0, 0, 255})) << pixel(5, 17);
    EXPECT_TRUE(near(pixel(5, 2), {0, 0, 255, 255})) << pixel(5, 2);
}

// One mix: texel times vertex colour, blended over the clear colour. The clear colour runs from 0
// to 1 and the others from 0 to 255, so a clear of 0.5 reads back as about 128. The name ends up
// in the test's name, so it must be unique and without spaces or punctuation.
struct ColourCase {
    const char* name;
    Color4B texel;
    Color4B vertex;
    BlendFunc blend;
    Color4F clear;
    Color4B expected;
};

class Gles2RendererColourTest : public GpuTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(Gles2RendererColourTest, MixesTexelVertexColourAndFramebuffer) {
    const ColourCase& c = GetParam();
    beginFrame(c.clear);
    // The texture has one colour throughout, so stretching it cannot change the pixel tested in
    // the middle.
    drawRect(renderer(), solidTexture(4, 4, c.texel), {0, 0, 64, 64}, c.vertex, c.blend);
    endFrame();
    EXPECT_TRUE(near(pixel(32, 32), c.expected)) << pixel(32, 32) << " expected " << c.expected;
}

// In "texelAlpha" the green 128 is added as it is, since it is already premultiplied, and the blue
// keeps 255 * (1 - 128 / 255) = 127. In "additive" the alphas would sum past 255 and are clamped.
// "disabled" writes the texel straight over the clear colour, its alpha of 40 included.
INSTANTIATE_TEST_SUITE_P(
    Cases, Gles2RendererColourTest,
    ::testing::Values(
        // A tinted white picture shows exactly the tint.
        ColourCase{"tint",
                   kWhite,
                   {200, 100, 50, 255},
                   BlendFunc::premultiplied(),
                   {0, 0, 0, 1},
                   {200, 100, 50, 255}},
        // Half opacity: the vertex colour arrives premultiplied.
        ColourCase{"opacity",
                   kWhite,
                   {128, 128, 128, 128},
                   BlendFunc::premultiplied(),
                   {1, 1, 1, 1},
                   {255, 255, 255, 255}},
        ColourCase{"opacityOverBlack",
                   {255, 0, 0, 255},
                   {128, 128, 128, 128},
                   BlendFunc::premultiplied(),
                   {0, 0, 0, 1},
                   {128, 0, 0, 255}},
        // A half-transparent premultiplied texel over blue.
        ColourCase{"texelAlpha",
                   {0, 128, 0, 128},
                   kWhite,
                   BlendFunc::premultiplied(),
                   {0, 0, 1, 1},
                   {0, 128, 127, 255}},
        ColourCase{
            "additive", {100, 0, 0, 255}, kWhite, BlendFunc::additive(), {0, 0.5f, 0, 1}, {100, 128, 0, 255}},
        ColourCase{
            "disabled", {10, 20, 30, 40}, kWhite, BlendFunc::disabled(), {1, 1, 1, 1}, {10, 20, 30, 40}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(Gles2RendererTest, BatchesBreakOnlyOnTextureOrBlendChange) {
    // Equal pixels but separate textures: batches are split by texture object, not by content.
    auto* a = solidTexture(2, 2, kWhite);
    auto* b = solidTexture(2, 2, kWhite);
    beginFrame();
    for (int i = 0; i < 100; ++i)
        drawRect(renderer(), a, {float(i), 0, 1, 1});
    renderer().endFrame();
    EXPECT_EQ(renderer().drawCallsThisFrame(), 1);

    beginFrame();
    for (int i = 0; i < 10; ++i)
        drawRect(renderer(), i % 2 ? a : b, {float(i), 0, 1, 1});
    renderer().endFrame();
    // The texture alternates, so no two neighbouring quads can share a batch.
    EXPECT_EQ(renderer().drawCallsThisFrame(), 10);

    beginFrame();
    drawRect(renderer(), a, {0, 0, 1, 1});
    drawRect(renderer(), a, {1, 0, 1, 1}, kWhite, BlendFunc::additive());
    drawRect(renderer(), a, {2, 0, 1, 1}, kWhite, BlendFunc::additive());
    renderer().endFrame();
    // The first quad stands alone, and the two additive ones share the second batch.
    EXPECT_EQ(renderer().drawCallsThisFrame(), 2);
}

TEST_F(Gles2RendererTest, OneToOnePicturesShowTheirTexelsAndScaledOnesStayFiltered) {
    // Black | white, opaque.
    auto* texture = Texture::create(2, 1, {0, 0, 0, 255, 255, 255, 255, 255});
    // The second frame starts with the texture as the filtered draws of the first left it, so a
    // stale filter setting would blur the unscaled picture.
    for (int frame = 0; frame < 2; ++frame) {
        beginFrame({1, 0, 0, 1});
        // Unscaled on whole pixels (sampled nearest), then stretched over 64 pixels (filtered).
        drawRect(renderer(), texture, {10, 10, 2, 1});
        drawRect(renderer(), texture, {0, 40, 64, 8});
        // Off the pixel grid by a half: filtered too.
        drawRect(renderer(), texture, {20.5f, 10, 2, 1});
        endFrame();
        // Exact comparison: nearest sampling returns the texel itself, with no mixing to allow
        // for.
        EXPECT_EQ(pixel(10, 10), kBlack);
        EXPECT_EQ(pixel(11, 10), kWhite);
        // The centre of pixel 32 lies at 32.5 / 64 of the width, just past the midpoint between
        // the texel centres, which gives about 131; the tolerance of 12 covers that.
        EXPECT_TRUE(near(pixel(32, 44), {128, 128, 128, 255}, 12)) << pixel(32, 44) << " in frame " << frame;
        // The quad spans x 20.5 to 22.5, so the centre of pixel 21 falls exactly between black and
        // white.
        EXPECT_TRUE(near(pixel(21, 10), {128, 128, 128, 255}, 12)) << pixel(21, 10);
    }
}

TEST_F(Gles2RendererTest, TintedAndPlainDrawsOfOnePictureInterleave) {
    auto* texture = solidTexture(4, 4, kWhite);
    const Color4B red{255, 0, 0, 255};
    const Color4B halfGreen{0, 128, 0, 128};
    beginFrame({0, 0, 1, 1});
    // White, red and half green take turns on one texture, so a quad drawn with its neighbour's
    // tint would show up at once.
    for (int i = 0; i < 6; ++i)
        drawRect(renderer(), texture, {float(i * 10), 0, 10, 10},
                 i % 3 == 0   ? kWhite
                 : i % 3 == 1 ? red
                              : halfGreen);
    endFrame();
    for (int i = 0; i < 6; ++i) {
        // Half green lets part of the blue clear colour through: 255 * (1 - 128 / 255) = 127.
        const Color4B expected = i % 3 == 0 ? kWhite : i % 3 == 1 ? red : Color4B{0, 128, 127, 255};
        EXPECT_TRUE(near(pixel(i * 10 + 5, 5), expected)) << i << ": " << pixel(i * 10 + 5, 5);
    }
}

TEST_F(Gles2RendererTest, ManyQuadsSpillIntoFurtherBatchesAndAllDraw) {
    // One vertex buffer holds 128 x 128 quads; the one after them starts a second batch.
    beginFrame();
    // One quad per pixel, 128 * 128 = 16384 in all, fills the first batch exactly.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            drawRect(renderer(), nullptr, {float(x), float(y), 1, 1}, {255, 0, 0, 255});
    // This quad covers the left half and must land on top, which also shows that the batches are
    // drawn in order.
    drawRect(renderer(), nullptr, {0, 0, kWidth / 2, kHeight}, kWhite);
    endFrame();
    EXPECT_EQ(renderer().drawCallsThisFrame(), 2);
    // Both halves are counted exactly, 8192 pixels each, so a quad lost at the batch boundary
    // would be noticed.
    EXPECT_EQ(countPixels([](Color4B c) { return c == Color4B{255, 0, 0, 255}; }), kWidth * kHeight / 2);
    EXPECT_EQ(countPixels([](Color4B c) { return c == kWhite; }), kWidth * kHeight / 2);
}

TEST_F(Gles2RendererTest, TrianglesDrawInWholeTriangles) {
    const Vertex triangle[4] = {{{0, 0}, 0, 0, kWhite}, {{64, 0}, 0, 0, kWhite}, {{0, 64}, 0, 0, kWhite}, {}};
    beginFrame();
    // The fourth vertex is not a whole triangle and is dropped.
    renderer().drawTriangles(nullptr, triangle, 4, BlendFunc::premultiplied());
    endFrame();
    const int lit = countPixels([](Color4B c) { return c.r > 128; });
    // Half of the 64 x 64 square is 2048 pixels; the tolerance allows for pixels along the slanted
    // edge, which may count either way.
    EXPECT_NEAR(lit, 64 * 64 / 2, 80);
    EXPECT_TRUE(near(pixel(5, 5), kWhite));
    // 60 + 60 is more than 64, so this point lies beyond the slanted edge.
    EXPECT_TRUE(near(pixel(60, 60), kBlack));
}

TEST_F(Gles2RendererTest, ChangedPixelsAreUploadedAgain) {
    auto* texture = solidTexture(2, 2, {255, 0, 0, 255});
    beginFrame();
    drawRect(renderer(), texture, {0, 0, 10, 10});
    endFrame();
    EXPECT_TRUE(near(pixel(5, 5), {255, 0, 0, 255}));

    // Four texels of four bytes, all 255: opaque white in the same Texture object, which has
    // already been uploaded as red.
    texture->replacePixels(std::vector<std::uint8_t>(16, 255));
    beginFrame();
    drawRect(renderer(), texture, {0, 0, 10, 10});
    endFrame();
    EXPECT_TRUE(near(pixel(5, 5), kWhite)) << pixel(5, 5);
    // The new upload must not leave the old GL texture alive beside it.
    EXPECT_EQ(renderer().liveTextureCount(), 1u);
}

TEST_F(Gles2RendererTest, ReadFrameRefusesASmallBuffer) {
    beginFrame();
    renderer().endFrame();
    // A frame takes 128 * 128 * 4 = 65536 bytes, far more than these 16.
    std::vector<std::uint8_t> small(16);
    int w = 0, h = 0;
    EXPECT_FALSE(renderer().readFrame(w, h, small.data(), small.size()));
    // The width is filled in even when the read is refused.
    EXPECT_EQ(w, kWidth);
}

TEST_F(Gles2RendererTest, RenderTargetKeepsItsTopRowFirstAndDrawsUpright) {
    RefPtr<RenderTarget> target = RenderTarget::create(20, 10);
    renderer().pushTarget(*target, true, {0, 0, 0, 0});
    // The top half of the target, in its own space (origin bottom-left).
    drawRect(renderer(), nullptr, {0, 5, 20, 5}, {0, 255, 0, 255});
    renderer().popTarget();

    std::vector<std::uint8_t> pixels;
    ASSERT_TRUE(renderer().readTarget(*target, pixels));
    // pixelOf turns y around: y = 8 in a target 10 high is stored row 10 - 1 - 8 = 1, inside the
    // green half.
    EXPECT_TRUE(near(pixelOf(pixels, 20, 10, 3, 8), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixelOf(pixels, 20, 10, 3, 2), {0, 0, 0, 0}));
    // Byte 1 is the green channel of the first stored pixel.
    EXPECT_EQ(pixels[1], 255) << "the first row read is the target's top row";

    // Drawn into the frame, the green half stays on top.
    beginFrame();
    drawRect(renderer(), target->texture(), {0, 0, 20, 10});
    endFrame();
    EXPECT_TRUE(near(pixel(3, 8), {0, 255, 0, 255})) << pixel(3, 8);
    EXPECT_TRUE(near(pixel(3, 2), kBlack)) << pixel(3, 2);
}

TEST_F(Gles2RendererTest, EraseBlendClearsTheTargetUnderTheOpaquePartOnly) {
    RefPtr<RenderTarget> target = RenderTarget::create(64, 64);
    // The target starts as opaque red, so both its colour and its alpha can show the erasing.
    renderer().pushTarget(*target, true, {1, 0, 0, 1});
    // Stamp: opaque left half, half-transparent right half.
    std::vector<std::uint8_t> stamp(8 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t a = x < 4 ? 255 : 128;
            std::uint8_t* p = &stamp[(y * 8 + x) * 4];
            p[0] = p[1] = p[2] = a;
            p[3] = a;
        }
    // The source factor is zero, so the stamp adds no colour and the target is multiplied by 1 -
    // stamp alpha. Stretched to 32 x 16 at (16, 16), the stamp is opaque up to x = 32 and half
    // transparent from there to 48.
    drawRect(renderer(), Texture::create(8, 4, std::move(stamp)), {16, 16, 32, 16}, kWhite,
             {blend::kZero, blend::kOneMinusSrcAlpha});
    renderer().popTarget();

    std::vector<std::uint8_t> pixels;
    ASSERT_TRUE(renderer().readTarget(*target, pixels));
    auto at = [&](int x, int y) { return GpuTest::pixelOf(pixels, 64, 64, x, y); };
    // Opaque stamp: 255 * (1 - 1) = 0, in alpha as well as colour.
    EXPECT_TRUE(near(at(20, 24), {0, 0, 0, 0})) << at(20, 24);
    // Half-transparent stamp: 255 * (1 - 128 / 255) = 127 in red and alpha.
    EXPECT_TRUE(near(at(44, 24), {127, 0, 0, 127})) << at(44, 24);
    // This point and the next lie outside the stamp, so they keep their red.
    EXPECT_TRUE(near(at(8, 8), {255, 0, 0, 255})) << at(8, 8);
    EXPECT_TRUE(near(at(20, 40), {255, 0, 0, 255})) << at(20, 40);
}

TEST_F(Gles2RendererTest, ClearTargetAndNestedTargetsRestoreTheOuterSurface) {
    RefPtr<RenderTarget> outer = RenderTarget::create(16, 16);
    RefPtr<RenderTarget> inner = RenderTarget::create(8, 8);
    // A target can be cleared before any frame has begun.
    renderer().clearTarget(*inner, {0, 0, 1, 1});
    beginFrame();
    renderer().pushTarget(*outer, true, {0, 0, 0, 0});
    // false keeps what the target holds, here the blue from clearTarget, so the red drawn next
    // covers just its left half.
    renderer().pushTarget(*inner, false, {});
    drawRect(renderer(), nullptr, {0, 0, 4, 8}, {255, 0, 0, 255});
    renderer().popTarget();
    // After the pop, drawing goes to outer again, and inner lands in its lower-left 8 x 8 corner.
    drawRect(renderer(), inner->texture(), {0, 0, 8, 8});
    renderer().popTarget();
    drawRect(renderer(), outer->texture(), {100, 100, 16, 16});
    endFrame();
    // Measured from (100, 100), x = 1 falls in inner's red half and x = 6 in its blue half, while
    // (10, 10) is outside inner, where outer is transparent and the black frame shows.
    EXPECT_TRUE(near(pixel(101, 101), {255, 0, 0, 255})) << pixel(101, 101);
    EXPECT_TRUE(near(pixel(106, 101), {0, 0, 255, 255})) << pixel(106, 101);
    EXPECT_TRUE(near(pixel(110, 110), kBlack)) << pixel(110, 110);
}

TEST_F(Gles2RendererTest, GpuObjectsGoWithTheirTexturesAndTargets) {
    {
        RefPtr<RenderTarget> target = RenderTarget::create(8, 8);
        RefPtr<Texture> texture = solidTexture(2, 2, kWhite);
        // Draining the pool drops its references, so the two RefPtrs are the last owners and the
        // end of the scope frees both objects.
        AutoreleasePool::shared().drain();
        renderer().pushTarget(*target, true, {});
        drawRect(renderer(), texture.get(), {0, 0, 8, 8});
        renderer().popTarget();
        // The target's own colour texture counts beside the one drawn into it.
        EXPECT_EQ(renderer().liveTextureCount(), 2u);
        EXPECT_EQ(renderer().liveTargetCount(), 1u);
    }
    EXPECT_EQ(renderer().liveTextureCount(), 0u);
    EXPECT_EQ(renderer().liveTargetCount(), 0u);
}

TEST_F(Gles2RendererTest, TexturesOutlivingTheRendererUploadAgainOnTheNextOne) {
    RefPtr<Texture> texture = solidTexture(2, 2, {0, 0, 255, 255});
    beginFrame();
    drawRect(renderer(), texture.get(), {0, 0, 8, 8});
    endFrame();
    // Drawing has uploaded the texture, so it now has a GL handle.
    ASSERT_NE(texture->gpuHandle(), 0u);

    std::string why;
    EXPECT_EQ(Gles2Renderer::create(&why), nullptr) << "only one GL renderer at a time";
    // Destroys the engine, renderer and context early while the RefPtr keeps the texture alive.
    // Its handle must fall to 0, because a GL name from the old context means nothing in the next.
    TearDown();
    EXPECT_EQ(texture->gpuHandle(), 0u);
    // Builds a fresh context and renderer, which the framework's own TearDown call then releases.
    SetUp();
    beginFrame();
    drawRect(renderer(), texture.get(), {0, 0, 8, 8});
    endFrame();
    EXPECT_TRUE(near(pixel(4, 4), {0, 0, 255, 255})) << pixel(4, 4);
}

} // namespace
} // namespace stage
