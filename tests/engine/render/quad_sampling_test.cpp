/*
 * Three decisions that let the renderer take a cheaper path are tested here: whether a quad puts
 * each texel exactly on one pixel, whether blending can be switched off, and whether a texture is
 * fully opaque. The first runs over a table of quads built by makeQuad(), the second compares
 * blend functions directly, and the third changes a texture's pixels and asks again.
 */
#include "engine/render/quad_sampling.h"

#include "engine/render/texture.h"
#include "engine/support/stage_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace stage {
namespace {

// A sprite-like quad: `size` at `origin`, rotated by `degrees` about the origin, showing the texture
// rect from (u0, v0) to (u1, v1).
struct QuadCase {
    const char* name;
    Vec2 origin;
    Size size;
    float degrees;
    float u0, v0, u1, v1;
    PixelMapping pixels;
    bool oneToOne;
};

// Corners go in the order (0, 0), (width, 0), (0, height), (width, height) before rotation. v1
// belongs to the y = 0 edge and v0 to the opposite one, so v runs against y. A negative width
// mirrors the quad about its origin.
void makeQuad(const QuadCase& c, Vertex (&quad)[4]) {
    const float r = c.degrees * 3.14159265f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    auto at = [&](float x, float y) {
        return Vec2{c.origin.x + x * cs - y * sn, c.origin.y + x * sn + y * cs};
    };
    quad[0] = {at(0, 0), c.u0, c.v1, {}};
    quad[1] = {at(c.size.width, 0), c.u1, c.v1, {}};
    quad[2] = {at(0, c.size.height), c.u0, c.v0, {}};
    quad[3] = {at(c.size.width, c.size.height), c.u1, c.v0, {}};
}

class OneToOneTest : public ::testing::TestWithParam<QuadCase> {};

// Textures are 64 x 32.
TEST_P(OneToOneTest, TellsWhereTexelsMeetPixelsExactly) {
    const QuadCase& c = GetParam();
    Vertex quad[4];
    makeQuad(c, quad);
    // The scale is tested first, so mapsTexelsOneToOne() is called only for mappings that pass
    // unitScale(). The table's last column is the answer of both together.
    EXPECT_EQ(c.pixels.unitScale() && mapsTexelsOneToOne(quad, 64, 32, c.pixels), c.oneToOne);
}

constexpr PixelMapping kFrame{};
// A render target 32 pixels high, drawn flipped.
constexpr PixelMapping kTarget{1.0f, -1.0f, 0.0f, 32.0f};
constexpr PixelMapping kHalfSize{0.5f, 0.5f, 0.0f, 0.0f};

// The mirrored and halfTurn rows start from other origins but cover the same pixels as
// wholePicture, x 10 to 74 and y 20 to 52. In wholeTexelRect, u from 0.25 to 0.5 of 64 is texels
// 16 to 32, which fits the width of 16. In halfTexelRect the width is also 16 texels, but it
// begins half a texel in, so the size alone is not enough. A quarter turn counts as not one to
// one.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneToOneTest,
    ::testing::Values(
        QuadCase{"wholePicture", {10, 20}, {64, 32}, 0, 0, 0, 1, 1, kFrame, true},
        QuadCase{"inATarget", {10, 20}, {64, 32}, 0, 0, 0, 1, 1, kTarget, true},
        QuadCase{"mirrored", {74, 20}, {-64, 32}, 0, 0, 0, 1, 1, kFrame, true},
        QuadCase{"flippedTexture", {10, 20}, {64, 32}, 0, 1, 1, 0, 0, kFrame, true},
        QuadCase{"halfTurn", {74, 52}, {64, 32}, 180, 0, 0, 1, 1, kFrame, true},
        QuadCase{"wholeTexelRect", {3, 4}, {16, 8}, 0, 0.25f, 0.5f, 0.5f, 0.75f, kFrame, true},
        QuadCase{"halfPixelOffset", {10.5f, 20}, {64, 32}, 0, 0, 0, 1, 1, kFrame, false},
        QuadCase{"scaledUp", {10, 20}, {128, 64}, 0, 0, 0, 1, 1, kFrame, false},
        QuadCase{"stretchedOneWay", {10, 20}, {64, 33}, 0, 0, 0, 1, 1, kFrame, false},
        QuadCase{"quarterTurn", {10, 20}, {64, 32}, 90, 0, 0, 1, 1, kFrame, false},
        QuadCase{"slightTurn", {10, 20}, {64, 32}, 3, 0, 0, 1, 1, kFrame, false},
        QuadCase{"halfTexelRect", {3, 4}, {16, 8}, 0, 0.5f / 64, 0, 16.5f / 64, 0.25f, kFrame, false},
        QuadCase{"framebufferAtHalfSize", {10, 20}, {64, 32}, 0, 0, 0, 1, 1, kHalfSize, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(EffectiveBlendTest, OnlyAnOpaqueOverDrawLosesItsBlending) {
    // Writes nothing of the source colour and scales what is already there by 1 - source alpha.
    const BlendFunc erase{blend::kZero, blend::kOneMinusSrcAlpha};
    // With source alpha 1 both functions reduce to the source: source * 1 + framebuffer * (1 - 1).
    // Turning blending off therefore changes no pixel, but only if both flags are true, as the
    // next two checks show.
    EXPECT_EQ(effectiveBlend(BlendFunc::premultiplied(), true, true), BlendFunc::disabled());
    EXPECT_EQ(effectiveBlend(BlendFunc::straightAlpha(), true, true), BlendFunc::disabled());
    EXPECT_EQ(effectiveBlend(BlendFunc::premultiplied(), false, true), BlendFunc::premultiplied());
    EXPECT_EQ(effectiveBlend(BlendFunc::premultiplied(), true, false), BlendFunc::premultiplied());
    // These read the framebuffer whatever the source.
    EXPECT_EQ(effectiveBlend(BlendFunc::additive(), true, true), BlendFunc::additive());
    // At alpha 1 this function leaves 0 behind, so with blending off the source colour would
    // appear where the picture should be erased.
    EXPECT_EQ(effectiveBlend(erase, true, true), erase);
}

class TextureOpacityTest : public test::StageTest {};

TEST_F(TextureOpacityTest, APictureIsOpaqueOnlyWhenEveryPixelHasFullAlpha) {
    Texture* texture = Texture::create(2, 1, {9, 9, 9, 255, 0, 0, 0, 255});
    EXPECT_TRUE(texture->isOpaque());
    // One pixel at 254 is enough to lose opacity, and the answer must follow the new pixels
    // instead of being kept from creation.
    texture->replacePixels({9, 9, 9, 255, 0, 0, 0, 254});
    EXPECT_FALSE(texture->isOpaque());
    texture->replacePixels({1, 2, 3, 255, 4, 5, 6, 255});
    EXPECT_TRUE(texture->isOpaque());
    // With no pixels at all, "every pixel is opaque" would hold trivially, yet the answer has to
    // be false.
    EXPECT_FALSE(Texture::create(0, 0, {})->isOpaque());
}

} // namespace
} // namespace stage
