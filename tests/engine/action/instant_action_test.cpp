/*
 * Runs actions without length inside sequences, next to waits, and checks in which frame their
 * effect shows. Hiding happens in the first step; placing, showing and the callback happen in the
 * step that ends the wait. The second test follows a node that removes itself from the scene and
 * so loses its last owner.
 */
#include "engine/action/instant_action.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/hide.h"
#include "engine/action/place.h"
#include "engine/action/remove_self.h"
#include "engine/action/sequence.h"
#include "engine/action/show.h"
#include "engine/scene/frame_fixture.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

class InstantActionTest : public test::FrameTest {};

TEST_F(InstantActionTest, ShowHidePlaceAndCallbackActInTheirStep) {
    Node* node = addNode();
    Node* seen = nullptr;
    node->runAction(Sequence::create({Hide::create(), DelayTime::create(0.5f), Place::create({7, 8}),
                                      Show::create(), CallFunc::create([&](Node* n) { seen = n; })}));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    // The wait of 0.5 s is over at frame 30; this runs on to frame 31.
    frames(30);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    EXPECT_EQ(seen, node);
}

TEST_F(InstantActionTest, RemoveSelfTakesTheNodeOutAndFreesItAtTheEndOfTheFrame) {
    int destroyed = 0;
    test::Probe* node = test::Probe::create(&destroyed);
    scene()->addChild(node);
    bool after = false;
    node->runAction(Sequence::create(
        {DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { after = true; })}));
    // 0.1 s is six frames, so the removal falls in the last of them.
    frames(6);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(after) << "removal with cleanup stops the rest of the sequence";
}

} // namespace
} // namespace stage
