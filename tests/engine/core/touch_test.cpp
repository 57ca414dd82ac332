/*
 * Checks that a touch keeps its start while each move turns the current location into the previous
 * one, so delta is (18, 26) - (15, 30) = (3, -4).
 */
#include "engine/core/touch.h"

#include <gtest/gtest.h>

namespace {

TEST(Touch, RemembersWhereItStartedAndWhereItWasLastFrame) {
    stage::Touch touch(3, {10, 20});
    EXPECT_EQ(touch.id(), 3);
    EXPECT_EQ(touch.previousLocation(), touch.location());

    touch.moveTo({15, 30});
    touch.moveTo({18, 26});
    EXPECT_EQ(touch.location(), stage::Vec2(18, 26));
    EXPECT_EQ(touch.previousLocation(), stage::Vec2(15, 30));
    EXPECT_EQ(touch.startLocation(), stage::Vec2(10, 20));
    EXPECT_EQ(touch.delta(), stage::Vec2(3, -4));
}

} // namespace
