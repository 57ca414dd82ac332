/*
 * Checks the two scans that let a picture be drawn in cheaper pieces: the smallest rectangle
 * holding its texels with alpha, and an opaque rectangle inside that. Pictures are built by hand
 * with just their alpha set, so the expected rectangles can be read off the coordinates. The last
 * test covers how a texture stores these rectangles: it starts out wholly visible, clips what it
 * is given to its own size and forgets both when its pixels are replaced.
 */
#include "engine/render/visible_texels.h"

#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace stage {
namespace {

// A width x height picture with alpha 255 at the listed texels (x, y from the top-left), else clear.
std::vector<std::uint8_t> picture(int width, int height, std::vector<std::pair<int, int>> shown) {
    // Widened to size_t before multiplying, so the byte count isn't computed in int. For width 8,
    // texel (3, 2) has its alpha at byte (2 * 8 + 3) * 4 + 3 = 79.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    for (auto [x, y] : shown)
        rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = 255;
    return rgba;
}

TEST(VisibleTexelsTest, TheSmallestRectangleHoldingEveryTexelWithAlpha) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> shown;
        TexelRect expected;
    };
    // Rectangles are x, y, width, height. The inner diagonal spans x 2 to 5 and y 1 to 4, both
    // ends included, hence {2, 1, 4, 4}.
    const Case cases[] = {
        {"nothing shows", {}, {}},
        {"one texel", {{3, 2}}, {3, 2, 1, 1}},
        {"the corners", {{0, 0}, {7, 5}}, {0, 0, 8, 6}},
        {"an inner diagonal", {{5, 1}, {2, 4}}, {2, 1, 4, 4}},
        {"one column", {{6, 0}, {6, 5}}, {6, 0, 1, 6}},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> rgba = picture(8, 6, c.shown);
        EXPECT_EQ(visibleTexels(rgba.data(), 8, 6), c.expected) << c.what;
    }
    // Faint texels count: alpha 1 still changes what is under it.
    std::vector<std::uint8_t> faint = picture(8, 6, {});
    // The alpha byte of texel (1, 2).
    faint[(2 * 8 + 1) * 4 + 3] = 1;
    EXPECT_EQ(visibleTexels(faint.data(), 8, 6), (TexelRect{1, 2, 1, 1}));
    // With no texels there is nothing to read, so a null pointer is accepted and the result is
    // empty.
    EXPECT_TRUE(visibleTexels(nullptr, 0, 0).empty());
}

TEST(VisibleTexelsTest, AnOpaqueMiddleIsFoundInsideARoundedRimAndNotInTranslucentOrSmallPictures) {
    // 40 x 30: a transparent rim two texels wide, corners cut (a rounded board), opaque inside.
    auto board = [](std::uint8_t inside) {
        std::vector<std::uint8_t> rgba(40 * 30 * 4, 0);
        for (int y = 2; y < 28; ++y)
            for (int x = 2; x < 38; ++x) {
                // Cuts a 3 x 3 block from each corner: x 2 to 4 or 35 to 37, with y 2 to 4 or 25
                // to 27. The full 36 x 26 rectangle therefore isn't opaque, and the scan has to
                // find a smaller one.
                const bool corner = (x < 5 || x > 34) && (y < 5 || y > 24);
                rgba[(static_cast<std::size_t>(y) * 40 + x) * 4 + 3] = corner ? 0 : inside;
            }
        return rgba;
    };
    const std::vector<std::uint8_t> opaque = board(255);
    const TexelRect visible = visibleTexels(opaque.data(), 40, 30);
    EXPECT_EQ(visible, (TexelRect{2, 2, 36, 26}));
    const TexelRect core = opaqueTexels(opaque.data(), 40, 30, visible);
    // Fatal, since an empty rectangle would let the loops below pass without looking at a texel.
    ASSERT_FALSE(core.empty());
    // Every texel of it opaque, and most of the board.
    for (int y = core.y; y < core.y + core.height; ++y)
        for (int x = core.x; x < core.x + core.width; ++x)
            ASSERT_EQ(opaque[(static_cast<std::size_t>(y) * 40 + x) * 4 + 3], 255) << x << ", " << y;
    // Rows 5 to 24 are opaque over the full width, which gives 36 * 20 = 720 texels; the answer
    // may not be smaller than that band.
    EXPECT_GE(core.width * core.height, 36 * 20);

    // The outline is the same at alpha 200, so the visible rectangle found above still applies.
    const std::vector<std::uint8_t> translucent = board(200);
    EXPECT_TRUE(opaqueTexels(translucent.data(), 40, 30, visible).empty());
    // Too small a middle is not worth a split.
    const std::vector<std::uint8_t> dot = picture(40, 30, {{20, 15}});
    EXPECT_TRUE(opaqueTexels(dot.data(), 40, 30, visibleTexels(dot.data(), 40, 30)).empty());
}

TEST(VisibleTexelsTest, APictureIsWhollyVisibleUntilItsLoaderTrimsItAndAgainOnceItsPixelsChange) {
    RefPtr<Texture> texture = Texture::create(8, 6, picture(8, 6, {{3, 2}}));
    // Just one texel shows, yet the texture reports its full size: create doesn't trim by itself.
    EXPECT_FALSE(texture->hasTransparentBorder());
    EXPECT_EQ(texture->visibleTexels(), (TexelRect{0, 0, 8, 6}));
    texture->setVisibleTexels({3, 2, 1, 1});
    EXPECT_TRUE(texture->hasTransparentBorder());
    // Kept inside the picture.
    texture->setVisibleTexels({-4, 4, 20, 9});
    // x -4 to 16 is cut to 0 to 8, and y 4 to 13 to 4 to 6.
    EXPECT_EQ(texture->visibleTexels(), (TexelRect{0, 4, 8, 2}));
    texture->setOpaqueTexels({3, 2, 1, 1});
    EXPECT_EQ(texture->opaqueTexels(), (TexelRect{3, 2, 1, 1}));
    // Old rectangles would describe pixels that are gone, so both go back to their defaults: the
    // whole picture visible and no opaque part.
    texture->replacePixels(picture(8, 6, {}));
    EXPECT_FALSE(texture->hasTransparentBorder());
    EXPECT_TRUE(texture->opaqueTexels().empty());
}

} // namespace
} // namespace stage
