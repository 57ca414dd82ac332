#include "engine/backend/sdl/sdl_window.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

TEST(SdlWindowTest, FitsTheWindowToSmallerScreensKeepingItsShape) {
    struct Case {
        Size screen;
        Size expected;
    };
    const Case cases[] = {
        {{1366, 768}, {576, 768}},   // too short: height decides
        {{2560, 1440}, {768, 1024}}, // fits as it is
        {{600, 2000}, {600, 800}},   // too narrow: width decides
        {{0, 0}, {768, 1024}},       // unknown screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlWindow::fitToScreen({768, 1024}, c.screen), c.expected)
            << c.screen.width << "x" << c.screen.height;
}

} // namespace
} // namespace stage
