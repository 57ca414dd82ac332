#include "engine/render/visible_texels.h"

#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace stage {
namespace {

// A width x height picture with alpha 255 at the listed texels (x, y from the top-left), else clear.
std::vector<std::uint8_t> picture(int width, int height, std::vector<std::pair<int, int>> shown) {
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
    faint[(2 * 8 + 1) * 4 + 3] = 1;
    EXPECT_EQ(visibleTexels(faint.data(), 8, 6), (TexelRect{1, 2, 1, 1}));
    EXPECT_TRUE(visibleTexels(nullptr, 0, 0).empty());
}

TEST(VisibleTexelsTest, APictureIsWhollyVisibleUntilItsLoaderTrimsItAndAgainOnceItsPixelsChange) {
    RefPtr<Texture> texture = Texture::create(8, 6, picture(8, 6, {{3, 2}}));
    EXPECT_FALSE(texture->hasTransparentBorder());
    EXPECT_EQ(texture->visibleTexels(), (TexelRect{0, 0, 8, 6}));
    texture->setVisibleTexels({3, 2, 1, 1});
    EXPECT_TRUE(texture->hasTransparentBorder());
    // Kept inside the picture.
    texture->setVisibleTexels({-4, 4, 20, 9});
    EXPECT_EQ(texture->visibleTexels(), (TexelRect{0, 4, 8, 2}));
    texture->replacePixels(picture(8, 6, {}));
    EXPECT_FALSE(texture->hasTransparentBorder());
}

} // namespace
} // namespace stage
