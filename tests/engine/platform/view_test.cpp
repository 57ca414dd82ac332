/*
 * Checks how a view converts between window pixels, counted down from the top left, and design
 * units, counted up from the bottom left. The stretching fit gives each axis its own factor and
 * shows just the design area of 768 x 1024. The extending fit uses one factor for both axes and
 * shows more of the plane around that area. Both are checked through the scale factors, the
 * visible rectangle and points converted in each direction.
 */
#include "engine/platform/view.h"

#include <gtest/gtest.h>

namespace {

using stage::Size;
using stage::Vec2;
using stage::View;

// The scales are window pixels per design unit: a window 1080 wide over 768 units gives 1.40625.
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
    EXPECT_EQ(view.visibleSize(), Size(768, 1024));
    EXPECT_EQ(view.visibleOrigin(), Vec2(0, 0));

    // The window's top-left pixel is the design area's top-left corner; bottom-right likewise.
    Vec2 topLeft = view.windowToDesign({0, 0});
    Vec2 bottomRight = view.windowToDesign({c.window.width, c.window.height});
    EXPECT_FLOAT_EQ(topLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 1024.0f);
    EXPECT_FLOAT_EQ(bottomRight.x, 768.0f);
    // The subtraction that flips y can leave a tiny remainder, and EXPECT_FLOAT_EQ allows almost
    // none next to zero.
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

    Vec2 back = view.designToWindow(p);
    EXPECT_FLOAT_EQ(back.x, 270.0f);
    EXPECT_FLOAT_EQ(back.y, 540.0f);
}

TEST(View, ResizingTheWindowKeepsTheDesignAreaAndChangesOnlyTheFactors) {
    // No design size is set here; the view starts out with 768 x 1024.
    View view("Quillmere", {768, 1024});
    view.setFrameSize({1536, 1024});
    EXPECT_FLOAT_EQ(view.scaleX(), 2.0f);
    EXPECT_FLOAT_EQ(view.scaleY(), 1.0f);
    EXPECT_EQ(view.designResolutionSize(), Size(768, 1024));

    // A minimised window (0 x 0) must not poison the conversion with infinities.
    view.setFrameSize({0, 0});
    // The factors of the last real size, 2 and 1, stay in use: x = 100 / 2 = 50 and y = 1024 - 100
    // / 1 = 924.
    Vec2 p = view.windowToDesign({100, 100});
    EXPECT_FLOAT_EQ(p.x, 50.0f);
    EXPECT_FLOAT_EQ(p.y, 924.0f);
}

// The visible size is in design units: the window divided by the smaller of its two axis ratios.
// For 360 x 640 that ratio is 360 / 768 = 0.46875, and 640 / 0.46875 = 1365.333.
struct ExtendCase {
    Size window;
    Size visible;
};

class ViewExtend : public testing::TestWithParam<ExtendCase> {};

// One scale for both axes: the design area whole and undistorted in the middle, and more of the plane
// along the window's longer side; the window's corners are the visible area's, and back.
TEST_P(ViewExtend, ShowsTheDesignAreaWholeAndCentredWithMoreAlongTheLongerSide) {
    const ExtendCase& c = GetParam();
    View view("Quillmere", c.window);
    view.setFit(View::Fit::Extend);

    EXPECT_FLOAT_EQ(view.scaleX(), view.scaleY());
    EXPECT_NEAR(view.visibleSize().width, c.visible.width, 0.01f);
    EXPECT_NEAR(view.visibleSize().height, c.visible.height, 0.01f);
    // The extra area is split evenly, so the origin goes negative on the longer side. A 390 x 844
    // window shows about 1662 units of height, which puts origin.y near (1024 - 1662) / 2 = -319.
    const Vec2 origin = view.visibleOrigin();
    EXPECT_NEAR(origin.x + view.visibleSize().width / 2.0f, 384.0f, 0.01f);
    EXPECT_NEAR(origin.y + view.visibleSize().height / 2.0f, 512.0f, 0.01f);

    const Vec2 topLeft = view.windowToDesign({0, 0});
    const Vec2 bottomRight = view.windowToDesign({c.window.width, c.window.height});
    EXPECT_NEAR(topLeft.x, origin.x, 0.01f);
    EXPECT_NEAR(topLeft.y, origin.y + view.visibleSize().height, 0.01f);
    EXPECT_NEAR(bottomRight.x, origin.x + view.visibleSize().width, 0.01f);
    EXPECT_NEAR(bottomRight.y, origin.y, 0.01f);
    // The design area's corner is where the view puts it on the window.
    const Vec2 corner = view.designToWindow({0, 1024});
    EXPECT_NEAR(view.windowToDesign(corner).y, 1024.0f, 0.01f);
    // The strip above the design area is as high as the one below it, -origin.y units. At 390 x
    // 844 that is about 319 units, or 162 pixels at a scale of 0.508.
    EXPECT_NEAR(corner.y, -origin.y * view.scaleY(), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Windows, ViewExtend,
                         testing::Values(ExtendCase{{768, 1024}, {768, 1024}},
                                         ExtendCase{{1536, 2048}, {768, 1024}},
                                         ExtendCase{{390, 844}, {768, 844.0f / 390.0f * 768.0f}},
                                         ExtendCase{{360, 640}, {768, 1365.333f}},
                                         ExtendCase{{844, 390}, {1024.0f * 844.0f / 390.0f, 1024}}));

TEST(View, StretchingAgainAfterExtendingShowsTheDesignAreaOnly) {
    View view("Quillmere", {390, 844});
    view.setFit(View::Fit::Extend);
    // Going back must drop both the shared factor and the shifted origin: the y scale returns from
    // about 0.508 to 844 / 1024, about 0.824.
    view.setFit(View::Fit::Stretch);
    EXPECT_EQ(view.visibleSize(), Size(768, 1024));
    EXPECT_EQ(view.visibleOrigin(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(view.scaleY(), 844.0f / 1024.0f);
}

TEST(View, ContextAttributesDefaultToTheGameSurfaceAndCanBeReplaced) {
    stage::ContextAttributes defaults = View::contextAttributes();
    EXPECT_EQ(defaults, (stage::ContextAttributes{8, 8, 8, 8, 24, 8, 0}));

    View::setContextAttributes({5, 6, 5, 0, 16, 0, 4});
    EXPECT_EQ(View::contextAttributes().greenBits, 6);
    EXPECT_EQ(View::contextAttributes().multisamplingCount, 4);
    // The attributes are static and outlive this test, so the saved copy goes back for the tests
    // that follow.
    View::setContextAttributes(defaults);
}

} // namespace
