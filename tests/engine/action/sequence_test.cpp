/*
 * Checks how a sequence hands time and the node from one step to the next. A step gets what its
 * forerunner left of the frame, instant steps use none of it and so run in the same frame, and a
 * step takes its starting values when its turn comes. Callbacks placed after the waits make the
 * frame in which a wait ends visible.
 */
#include "engine/action/sequence.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/move_by.h"
#include "engine/action/move_to.h"
#include "engine/scene/frame_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace stage {
namespace {

class SequenceTest : public test::FrameTest {
protected:
    // Runs frames until the flag is set; returns the frame number (1-based), or 0 if it never was.
    int frameWhen(const bool& flag, int limit) {
        // The flag is read through the reference after the frame has run, so the number returned
        // is that of the callback's own frame.
        for (int frame = 1; frame <= limit; ++frame) {
            frames(1);
            if (flag)
                return frame;
        }
        return 0;
    }
};

TEST_F(SequenceTest, LeftOverTimeCarriesIntoTheNextActionInTheSameFrame) {
    struct Case {
        std::vector<float> waits;
        int frame;
    };
    // 3.1 s is frame 186 at 60 fps; without carrying, the second wait would start a frame late.
    const Case cases[] = {{{3.0f, 0.1f}, 186}, {{0.032f}, 2}, {{0.01f, 0.01f, 0.01f}, 2}, {{1.0f}, 60}};
    // Three waits of 0.01 s end at 0.03 s, within frame 2 (0.0333 s); one frame for each would
    // make it 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        bool fired = false;
        std::vector<Action*> steps;
        for (float wait : c.waits)
            steps.push_back(DelayTime::create(wait));
        steps.push_back(CallFunc::create([&] { fired = true; }));
        Node* node = addNode();
        node->runAction(Sequence::create(steps));
        EXPECT_EQ(frameWhen(fired, 400), c.frame);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        node->removeFromParent();
    }
}

TEST_F(SequenceTest, NextActionStartsFromWhereThePreviousLeftTheNode) {
    Node* node = addNode();
    node->runAction(Sequence::create({MoveTo::create(0.5f, {100, 0}), MoveBy::create(0.5f, {0, 100})}));
    // 0.5 s finishes the first move, and the other 0.25 s is half of the second: (100, 50).
    frames(1, 0.75f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-4f);
    frames(1, 0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
}

TEST_F(SequenceTest, InstantStepsAfterAWaitAllRunInTheFrameTheWaitEnds) {
    std::vector<int> calls;
    Node* node = addNode();
    node->runAction(
        Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { calls.push_back(1); }),
                          CallFunc::create([&](Node* n) { calls.push_back(n == node ? 2 : -2); }),
                          DelayTime::create(0.5f), CallFunc::create([&] { calls.push_back(3); })}));
    frames(30);
    // A -2 in the list would mean the callback was given another node.
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    frames(30);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, EmptySequenceEndsAtOnce) {
    Node* node = addNode();
    // Without steps there is still an action to run, not null, and it is over in its first frame.
    Sequence* empty = Sequence::create({});
    EXPECT_FLOAT_EQ(empty->getDuration(), 0.0f);
    node->runAction(empty);
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace
} // namespace stage
