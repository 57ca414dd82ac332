/*
 * Checks how a View maps window pixels, with y running down, to design units, with y running up,
 * when the design area is stretched over the window on each axis separately. The parameterised
 * cases cover the scale factors and the corners; the plain tests cover interior points, the way
 * back, resizing and the static context attributes.
 */
#include "engine/platform/view.h"

#include <gtest/gtest.h>

namespace {

using stage::Size;
using stage::Vec2;
using stage::View;

struct StretchCase {
    Size window;
    float scaleX;
    float scaleY;
};

class ViewStretch : public testing::TestWithParam<StretchCase> {};

TEST_P(ViewStretch, FillsTheWindowOnEachAxisAndMapsCornersToCorners) {
    const StretchCase& c = GetParam();
    View view("Quillmere", c.window);
    view.setDesignResolutionSize({768, 1024});

    EXPECT_FLOAT_EQ(view.scaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(view.scaleY(), c.scaleY);
    // Stretching neither crops nor adds bars, so the visible area is the whole design area.
    EXPECT_EQ(view.visibleSize(), Size(768, 1024));
    EXPECT_EQ(view.visibleOrigin(), Vec2(0, 0));

    // The window's top-left pixel is the design area's top-left corner; bottom-right likewise.
    Vec2 topLeft = view.windowToDesign({0, 0});
    Vec2 bottomRight = view.windowToDesign({c.window.width, c.window.height});
    EXPECT_FLOAT_EQ(topLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 1024.0f);
    EXPECT_FLOAT_EQ(bottomRight.x, 768.0f);
    // A float comparison by relative precision would fail on a tiny rounding residue around zero,
    // hence the absolute tolerance.
    EXPECT_NEAR(bottomRight.y, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Windows, ViewStretch,
                         testing::Values(StretchCase{{768, 1024}, 1.0f, 1.0f},
                                         StretchCase{{1536, 2048}, 2.0f, 2.0f},
                                         StretchCase{{1080, 2160}, 1080.0f / 768.0f, 2160.0f / 1024.0f},
                                         StretchCase{{384, 1024}, 0.5f, 1.0f}));

TEST(View, ConvertsWindowPixelsToDesignUnitsWithTheOriginFlipped) {
    View view("Quillmere", {1080, 2160});
    view.setDesignResolutionSize({768, 1024});

    // The window's centre is the design centre.
    Vec2 centre = view.windowToDesign({540, 1080});
    EXPECT_FLOAT_EQ(centre.x, 384.0f);
    EXPECT_FLOAT_EQ(centre.y, 512.0f);

    // A pixel a quarter of the way down from the top is three quarters up in design units.
    Vec2 p = view.windowToDesign({270, 540});
    EXPECT_FLOAT_EQ(p.x, 192.0f);
    EXPECT_FLOAT_EQ(p.y, 768.0f);

    // Back again: 192 * 1080 / 768 = 270, and (1024 - 768) * 2160 / 1024 = 540.
    Vec2 back = view.designToWindow(p);
    EXPECT_FLOAT_EQ(back.x, 270.0f);
    EXPECT_FLOAT_EQ(back.y, 540.0f);
}

TEST(View, ResizingTheWindowKeepsTheDesignAreaAndChangesOnlyTheFactors) {
    // With no design size set, the first window size serves as the design area.
    View view("Quillmere", {768, 1024});
    view.setFrameSize({1536, 1024});
    EXPECT_FLOAT_EQ(view.scaleX(), 2.0f);
    EXPECT_FLOAT_EQ(view.scaleY(), 1.0f);
    EXPECT_EQ(view.designResolutionSize(), Size(768, 1024));

    // A minimised window (0 x 0) must not poison the conversion with infinities.
    view.setFrameSize({0, 0});
    Vec2 p = view.windowToDesign({100, 100});
    // The factors 2 and 1 from the last real size stay in force: 100 / 2 = 50, and 1024 - 100 / 1
    // = 924.
    EXPECT_FLOAT_EQ(p.x, 50.0f);
    EXPECT_FLOAT_EQ(p.y, 924.0f);
}

TEST(View, ContextAttributesDefaultToTheGameSurfaceAndCanBeReplaced) {
    stage::ContextAttributes defaults = View::contextAttributes();
    EXPECT_EQ(defaults, (stage::ContextAttributes{8, 8, 8, 8, 24, 8, 0}));

    // The attributes are static, so the defaults are put back at the end for later tests.
    View::setContextAttributes({5, 6, 5, 0, 16, 0, 4});
    EXPECT_EQ(View::contextAttributes().greenBits, 6);
    EXPECT_EQ(View::contextAttributes().multisamplingCount, 4);
    View::setContextAttributes(defaults);
}

} // namespace
