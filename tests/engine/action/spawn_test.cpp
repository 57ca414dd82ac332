/*
 * Runs a jump and a longer scale side by side as the first step of a sequence, followed by a move
 * and a callback. The group lasts as long as its longest member and passes what remains of a step
 * on to the move. The step lengths are cut so that the checks fall on known fractions of the inner
 * actions.
 */
#include "engine/action/spawn.h"

#include "engine/action/call_func.h"
#include "engine/action/jump_by.h"
#include "engine/action/move_by.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/scene/frame_fixture.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

class SpawnTest : public test::FrameTest {};

TEST_F(SpawnTest, RunsTogetherAndEndsWithTheLongestHandingOnItsLeftOver) {
    Node* node = addNode();
    bool after = false;
    node->setScale(0);
    Spawn* spawn = Spawn::create({JumpBy::create(0.5f, {0, 0}, 20, 1), ScaleTo::create(1.0f, 1.0f)});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    node->runAction(
        Sequence::create({spawn, MoveBy::create(1.0f, {100, 0}), CallFunc::create([&] { after = true; })}));
    // 0.25 s is the middle of the jump but only a quarter of the scale.
    frames(1, 0.25f);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-4f);
    EXPECT_NEAR(node->getScale(), 0.25f, 1e-4f);
    // At 0.75 s the jump has been over for 0.25 s and must leave the node on the ground while the
    // scale goes on.
    frames(1, 0.5f);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4f);
    EXPECT_NEAR(node->getScale(), 0.75f, 1e-4f);
    // 0.25 s finishes the scale, 0.25 s goes on into the move.
    frames(1, 0.5f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3f);
    frames(1, 0.75f);
    EXPECT_TRUE(after);
}

} // namespace
} // namespace stage
