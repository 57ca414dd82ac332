// Steady frames of the scheduler, the action manager and the draw order must not allocate.
#include "engine/action/animate.h"
#include "engine/action/delay_time.h"
#include "engine/action/move_by.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/rotate_by.h"
#include "engine/action/sequence.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/event_listener_key.h"
#include "engine/core/event_listener_touch.h"
#include "engine/core/scheduler.h"
#include "engine/platform/settings_store.h"
#include "engine/render/texture.h"
#include "engine/scene/draw_order.h"
#include "engine/scene/frame_fixture.h"
#include "engine/scene/sprite.h"
#include "engine/support/allocation_counter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace stage {
namespace {

// Works with differences of test::allocationCount(), so whatever the set-up of a test allocated is
// not held against the frames.
class FrameAllocationTest : public test::FrameTest {
protected:
    // Allocations made by `count` frames after `warm` warm-up frames.
    std::size_t allocationsOver(int warm, int count) {
        // The first frames may grow lists to their working size; running them before the count is
        // read keeps that growth out of the result.
        frames(warm);
        std::size_t before = test::allocationCount();
        frames(count);
        return test::allocationCount() - before;
    }
};

// A node whose update does real but cheap work each tick, without allocating anything itself.
class Spinner : public Node {
public:
    // The pool holds the new node, so the caller must add it to a parent before the pool is
    // drained.
    static Spinner* create() {
        Spinner* node = new Spinner();
        node->autorelease();
        return node;
    }
    void update(float dt) override { setRotation(getRotation() + dt); }
};

TEST_F(FrameAllocationTest, SteadyTicksAllocateNothing) {
    for (int i = 0; i < 50; ++i) {
        Spinner* node = Spinner::create();
        scene()->addChild(node);
        node->scheduleUpdate();
        // Captures the plain pointer, since a RefPtr here would let the timer keep its own node
        // alive.
        node->schedule([node](float) { node->setTag(node->getTag() + 1); }, "count", 0.1f);
        // One round lasts 0.2 + 0.05 + 0.1 = 0.35 seconds. At 60 frames a second the 600 measured
        // frames cover about 28 rounds, so restarting the sequence is measured as well as stepping
        // it.
        node->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(0.2f, {1, 0}), DelayTime::create(0.05f), RotateBy::create(0.1f, 5)})));
    }
    EXPECT_EQ(allocationsOver(60, 600), 0u);
}

TEST_F(FrameAllocationTest, AFrameAnimationChangingPicturesAllocatesNothingOnceWarm) {
    // Names longer than a string keeps in place, as the game's pictures are.
    std::vector<RefPtr<Texture>> pictures;
    // Plain pointers for the animation, while pictures owns the textures. This local list hides
    // the fixture's frames(), so the frames are run through allocationsOver().
    std::vector<Texture*> frames;
    for (int i = 0; i < 4; ++i) {
        pictures.push_back(Texture::create(2, 2, std::vector<std::uint8_t>(16, 255),
                                           "a_long_picture_name_" + std::to_string(i) + ".png"));
        frames.push_back(pictures.back().get());
    }
    Sprite* sprite = Sprite::createWithTexture(frames[0]);
    scene()->addChild(sprite);
    // Four pictures at two frames each make a round of eight, so ten warm-up frames show every
    // picture once before counting starts.
    sprite->runAction(RepeatForever::create(Animate::create(frames, 1.0f / 30.0f)));
    // Every other frame shows the next picture.
    EXPECT_EQ(allocationsOver(10, 600), 0u);
    // Finding the prefix at position 0 confirms that the sprite really shows one of the long
    // names.
    EXPECT_EQ(sprite->getImageName().rfind("a_long_picture_name_", 0), 0u);
}

TEST_F(FrameAllocationTest, RebuildingTheDrawOrderAllocatesNothingOnceWarm) {
    for (int i = 0; i < 40; ++i) {
        Node* parent = Node::create();
        // Parents get z of -1, 0 or 1 and children -2 to 2, so sorting is needed at both levels
        // and some children are drawn before their parent.
        scene()->addChild(parent, i % 3 - 1);
        for (int j = 0; j < 5; ++j) {
            Node* child = Node::create();
            // One child in five is lifted out of its branch by global z, which brings the global
            // ordering into the measurement.
            child->setGlobalZOrder(j == 2 ? 1.0f : 0.0f);
            parent->addChild(child, j - 2);
        }
    }
    DrawOrder order;
    std::size_t cold = test::allocationCount();
    // The same DrawOrder is used throughout, because its lists keep the room they gained here.
    order.build(scene());
    EXPECT_GT(test::allocationCount(), cold)
        << "the first build grows its lists (and shows the counter works)";
    std::size_t before = test::allocationCount();
    for (int i = 0; i < 100; ++i)
        order.build(scene());
    EXPECT_EQ(test::allocationCount() - before, 0u);
    // The scene plus 40 branches of one parent and five children: 1 + 40 * 6 = 241 entries.
    EXPECT_EQ(order.size(), 1u + 40u * 6u);
}

TEST_F(FrameAllocationTest, DispatchingTouchesAndKeysAllocatesNothingOnceWarm) {
    EventDispatcher dispatcher;
    int heard = 0;
    for (int i = 0; i < 30; ++i) {
        Node* node = addNode();
        // Mixes hidden and globally lifted nodes into the pass; hidden ones are still asked.
        node->setVisible(i % 4 != 0);
        node->setGlobalZOrder(i % 5 == 0 ? 1.0f : 0.0f);
        EventListenerTouch* touch = EventListenerTouch::create();
        touch->onTouchBegan = [&heard, i](Touch*) {
            ++heard;
            // Only listener 7 claims, and it does not swallow. A pass therefore makes 30 calls for
            // Began, one for Ended and 30 for the key: 61.
            return i == 7;
        };
        touch->onTouchEnded = [&heard](Touch*) { ++heard; };
        dispatcher.addListener(touch, node);
        EventListenerKey* key = EventListenerKey::create();
        key->onKeyReleased = [&heard](KeyCode) { ++heard; };
        dispatcher.addListener(key, node);
    }
    auto pass = [&] {
        dispatcher.dispatchTouch(scene(), TouchPhase::Began, 0, {1, 1});
        dispatcher.dispatchTouch(scene(), TouchPhase::Ended, 0, {1, 1});
        dispatcher.dispatchKey(scene(), KeyCode::Back, false);
    };
    // The first pass warms up the dispatcher's lists and gives the number of calls to expect from
    // each later one.
    pass();
    const int perPass = heard;
    std::size_t before = test::allocationCount();
    for (int i = 0; i < 100; ++i)
        pass();
    EXPECT_EQ(test::allocationCount() - before, 0u);
    // One warm-up pass and 100 measured ones. A pass that skipped listeners could be free of
    // allocations for the wrong reason.
    EXPECT_EQ(heard, 101 * perPass);
}

TEST_F(FrameAllocationTest, AStoreWithNothingNewCostsTheDirectorsFrameNothing) {
    // The process id keeps test processes running side by side from sharing one file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("frame-allocation-settings-" + std::to_string(::getpid()));
    SettingsStore::shared().open(file.string());
    SettingsStore::shared().setIntegerForKey("Level_Open1", 0);
    Director& director = Director::shared();
    // Gives the director one frame to save the new value, so the measured frames find nothing to
    // write.
    director.mainLoop(test::kFrame);
    // Stops the test here if the save did not happen, since the count would then include writing
    // the file.
    ASSERT_FALSE(SettingsStore::shared().isDirty());
    std::size_t before = test::allocationCount();
    for (int i = 0; i < 100; ++i)
        director.mainLoop(test::kFrame);
    EXPECT_EQ(test::allocationCount() - before, 0u);
    // The store is shared, so it is taken off the file before the file is deleted and before other
    // tests use it.
    SettingsStore::shared().openInMemory();
    director.reset();
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + ".lock");
}

} // namespace
} // namespace stage
