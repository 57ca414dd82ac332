/*
 * Checks that showMessageBox returns nullopt at once when the environment names no display, and
 * likewise when it is given no buttons to answer with.
 */
#include "engine/backend/sdl/sdl_message_box.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace stage {
namespace {

TEST(SdlMessageBoxTest, WithoutADisplayTheBoxReportsNoAnswerInsteadOfBlocking) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(showMessageBox("Exit", "Leave the game?", {{1, "Yes", true, false}, {0, "No", false, true}}),
              std::nullopt);
    EXPECT_EQ(showMessageBox("Exit", "No buttons", {}), std::nullopt);
}

} // namespace
} // namespace stage
