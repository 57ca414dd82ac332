/*
 * Checks what happens to running actions when a callback changes them in the middle of a frame:
 * stopping, removing, starting or restarting, on its own node or another. Tests pair a callback
 * due in frame 6 with a slide that covers one unit a frame, so a node's x tells how many frames
 * its slide was stepped: 5 means the slide was stopped before its turn in frame 6. Nodes and a
 * node's actions are stepped in the order they were started, so the order of the runAction calls
 * matters.
 */
#include "engine/action/action_manager.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/move_by.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/sequence.h"
#include "engine/scene/frame_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace stage {
namespace {

using test::kFrame;

class ActionManagerTest : public test::FrameTest {
protected:
    // A callback after 0.1 s (in frame 6).
    static Action* after100ms(std::function<void()> callback) {
        return Sequence::create({DelayTime::create(0.1f), CallFunc::create(std::move(callback))});
    }
    static Action* slide() { return MoveBy::create(1.0f, {60, 0}); }
};

TEST_F(ActionManagerTest, CallbackStoppingAllActionsOfItsNodeStopsTheRestAtOnce) {
    Node* node = addNode();
    Node* other = addNode();
    node->runAction(after100ms([&] { node->stopAllActions(); }));
    node->runAction(slide());
    other->runAction(slide());
    frames(6);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3f) << "the slide was not stepped in the stopping frame";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(other->getPositionX(), 6, 1e-3f) << "another node's actions are not skipped";
}

TEST_F(ActionManagerTest, CallbackMayRemoveItsNodeOrItsParent) {
    int destroyed = 0;
    for (bool removeParent : {false, true}) {
        SCOPED_TRACE(removeParent);
        Node* parent = test::Probe::create(&destroyed);
        scene()->addChild(parent);
        Node* node = test::Probe::create(&destroyed);
        parent->addChild(node);
        Node* later = addNode();
        node->runAction(after100ms([&] {
            if (removeParent)
                parent->removeFromParent();
            else
                node->removeFromParent();
            // Still alive for the rest of the frame.
            node->setTag(5);
        }));
        node->runAction(slide());
        later->runAction(slide());
        // Clears what the last round's cleanup added: there the parent died after the count was
        // checked.
        destroyed = 0;
        frames(6);
        EXPECT_EQ(destroyed, removeParent ? 2 : 1);
        EXPECT_NEAR(later->getPositionX(), 6, 1e-3f);
        later->removeFromParent();
        // In the other round the callback removed the parent and it has been destroyed, so it must
        // not be touched.
        if (!removeParent)
            parent->removeFromParent();
        frames(1);
    }
}

TEST_F(ActionManagerTest, ActionStartedByACallbackBeginsNextFrameWithAFullStep) {
    Node* node = addNode();
    // The callback runs in frame 6 and the sequence ends there; the new slide takes its first step
    // in frame 7, hence x is 0 and then 1.
    node->runAction(after100ms([&] { node->runAction(slide()); }));
    frames(6);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_NEAR(node->getPositionX(), 1, 1e-3f);
}

TEST_F(ActionManagerTest, CallbackStoppingAnotherNodesActionKeepsItFromBeingStepped) {
    Node* first = addNode();
    Node* second = addNode();
    Action* secondSlide = nullptr;
    // Nodes are stepped in the order they first ran an action: first, then second.
    first->runAction(after100ms([&] { second->stopAction(secondSlide); }));
    // The callback captured the variable by reference, so setting it here is in time for frame 6.
    secondSlide = second->runAction(slide());
    frames(6);
    EXPECT_NEAR(second->getPositionX(), 5, 1e-3f);
    EXPECT_EQ(second->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, CallbackMayRestartItsNodeWithFreshActions) {
    // The shared tap pulse: stop whatever runs, start anew, from inside a running callback.
    Node* node = addNode();
    int restarts = 0;
    // Each call stops the action it was called from. The repeating one fires once, then two single
    // ones follow, and the third call starts nothing, so 60 frames leave the count at 3.
    std::function<void()> restart = [&] {
        ++restarts;
        node->stopAllActions();
        if (restarts < 3)
            node->runAction(after100ms(restart));
    };
    node->runAction(RepeatForever::create(after100ms(restart)));
    frames(60);
    EXPECT_EQ(restarts, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, TagsFindAndStopActions) {
    Node* node = addNode();
    Action* a = slide();
    a->setTag(7);
    node->runAction(a);
    node->runAction(slide());
    EXPECT_EQ(node->getActionByTag(7), a);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_NEAR(node->getPositionX(), 1, 1e-3f);
}

TEST_F(ActionManagerTest, ActionOfANodeThatDiesIsReleased) {
    int destroyed = 0;
    {
        RefPtr<Node> node = test::Probe::create(&destroyed);
        scene()->addChild(node.get());
        node->runAction(RepeatForever::create(slide()));
        node->removeFromParentAndCleanup(false);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "held, not dropped, without cleanup";
    }
    // The block's end dropped the test's own reference. The endless slide must not keep the node
    // alive past the next frame.
    frames(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(ActionManager::shared().getNumberOfRunningActionsInTarget(nullptr), 0u);
}

} // namespace
} // namespace stage
