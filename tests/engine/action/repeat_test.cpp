/*
 * Runs Repeat and RepeatForever over short inner actions and counts how often these come round.
 * Time left over when a cycle ends has to go into the next one, so a single long step may finish
 * several cycles and long runs keep their beat. An inner action without length is the exception
 * and runs once in a step.
 */
#include "engine/action/repeat.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/move_by.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/scene/frame_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace stage {
namespace {

class RepeatTest : public test::FrameTest {};

TEST_F(RepeatTest, RepeatRunsTheActionNTimesThenEnds) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Repeat::create(
        Sequence::create({MoveBy::create(0.25f, {10, 0}), CallFunc::create([&] { ++calls; })}), 3));
    // One step of 0.5 s covers two cycles of 0.25 s, so two callbacks come within it.
    frames(1, 0.5f);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-4f);
    frames(1, 0.5f);
    EXPECT_EQ(calls, 3);
    // The third cycle uses 0.25 s of this step; the rest must not run a fourth, which would give
    // 40.
    EXPECT_NEAR(node->getPositionX(), 30, 1e-4f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, RepeatForeverDoesNotDriftOverLongRuns) {
    // A 0.5 s cycle at 60 fps must fire every 30th frame, for ten minutes.
    Node* node = addNode();
    std::vector<int> fireFrames;
    // Declared outside the loop because the callback reads it by reference while the loop counts
    // it up.
    int frame = 0;
    node->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(0.2f), DelayTime::create(0.3f),
                                                CallFunc::create([&] { fireFrames.push_back(frame); })})));
    for (frame = 1; frame <= 36000; ++frame)
        frames(1);
    // 36000 / 30 = 1200 calls; a rounding error that builds up from cycle to cycle would push
    // later ones off their frame.
    ASSERT_EQ(fireFrames.size(), 1200u);
    for (std::size_t i = 0; i < fireFrames.size(); ++i)
        ASSERT_EQ(fireFrames[i], static_cast<int>(i + 1) * 30) << i;
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(RepeatTest, RepeatForeverOfAnInstantRunsOncePerFrame) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    frames(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(RepeatTest, PulseRestartsFromTheStateTheLastCycleLeft) {
    // The pulse of the shared button effect: 1.1 and back, again and again.
    Node* node = addNode();
    node->runAction(
        RepeatForever::create(Sequence::create({ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f)})));
    frames(1, 0.1f);
    EXPECT_NEAR(node->getScale(), 1.05f, 1e-4f);
    frames(1, 0.4f);
    // 0.5 s in total is 0.1 s into the second cycle, so the scale is halfway up once more.
    EXPECT_NEAR(node->getScale(), 1.05f, 1e-4f);
    frames(1, 0.3f);
    EXPECT_NEAR(node->getScale(), 1.0f, 1e-4f);
}

} // namespace
} // namespace stage
