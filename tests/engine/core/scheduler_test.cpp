/*
 * Checks the order and timing of a frame's work: updates by priority, then timers in the order
 * they were scheduled, then actions. The fixture tests put nodes in a scene, schedule callbacks on
 * them, run whole frames and compare what was logged or counted. Updater nodes write to one shared
 * log, so its entries show the order of calls. The last test ticks a Scheduler of its own, with no
 * scene.
 */
#include "engine/core/scheduler.h"

#include "engine/action/call_func.h"
#include "engine/action/move_by.h"
#include "engine/scene/frame_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stage {
namespace {

using test::kFrame;

// Logs its update under its tag.
class Updater : public Node {
public:
    // The node is autoreleased, so it must get a parent, which keeps it, before the pool is
    // drained.
    static Updater* create(std::vector<std::string>* log) {
        Updater* node = new Updater(log);
        node->autorelease();
        return node;
    }
    void update(float dt) override {
        // Logged before the hook runs, so a node that removes itself in the hook has already left
        // its entry.
        m_log->push_back("update " + std::to_string(getTag()));
        if (onUpdate)
            onUpdate();
    }
    std::function<void()> onUpdate;

protected:
    explicit Updater(std::vector<std::string>* log) : m_log(log) {}

private:
    std::vector<std::string>* m_log;
};

class SchedulerTest : public test::FrameTest {
protected:
    Updater* addUpdater(int tag) {
        Updater* node = Updater::create(&log);
        scene()->addChild(node, 0, tag);
        return node;
    }
    std::vector<std::string> log;
};

// Priorities -1, 0 and 5 belong to c, b and a, hence updates 3, 2, 1. Timers are not grouped by
// node: a's second timer follows c's because it was scheduled later. The action comes last
// although it was started before that timer.
TEST_F(SchedulerTest, TickRunsUpdatesByPriorityThenTimersInOrderThenActions) {
    Updater* a = addUpdater(1);
    Updater* b = addUpdater(2);
    Updater* c = addUpdater(3);
    b->scheduleUpdate(0);
    a->scheduleUpdate(5);
    c->scheduleUpdate(-1);
    a->schedule([&](float) { log.push_back("timer a"); }, "t");
    c->schedule([&](float) { log.push_back("timer c"); }, "t");
    b->runAction(CallFunc::create([&] { log.push_back("action b"); }));
    a->schedule([&](float) { log.push_back("timer a2"); }, "t2");
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"update 3", "update 2", "update 1", "timer a", "timer c",
                                             "timer a2", "action b"}));
}

// Sixty frames make one second, so a 0.5 s timer fires at frames 30 and 60. Both callbacks raise
// the same counter, which would reach 4 if the first were still there.
TEST_F(SchedulerTest, SchedulingTheSameCallbackAgainReplacesIt) {
    Updater* node = addUpdater(1);
    int fired = 0;
    node->schedule([&](float) { ++fired; }, "tick", 0.5f);
    node->schedule([&](float) { ++fired; }, "tick", 0.5f);
    node->scheduleUpdate();
    node->scheduleUpdate();
    frames(60);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(log.size(), 60u) << "one update per frame";
}

TEST_F(SchedulerTest, UnschedulingAllStopsUpdateAndTimersButNotActions) {
    Updater* node = addUpdater(1);
    int fired = 0;
    node->scheduleUpdate();
    node->schedule([&](float) { ++fired; }, "tick");
    // One unit per frame: x reaches 10 after 1 + 9 frames only if the action outlives the
    // unscheduling.
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    frames(1);
    node->unscheduleAllCallbacks();
    frames(9);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);
    EXPECT_FALSE(node->isScheduled("tick"));
}

// A repeat of n gives n + 1 calls, and a delay replaces the first interval instead of adding to
// it: 0.1 s is 6 frames, then 0.5 s is 30 more each time, giving 6, 36, 66.
TEST_F(SchedulerTest, TimerFiresAfterDelayThenEveryIntervalForRepeatPlusOneTimes) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {"every frame", 0, 3, 0, {1, 2, 3, 4}},
        {"interval only", 0.25f, 2, 0, {15, 30, 45}},
        {"delay then interval", 0.5f, 2, 0.1f, {6, 36, 66}},
        {"delay then every frame", 0, 1, 0.05f, {3, 4}},
        {"one shot", 0, 0, 1.0f, {60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        std::vector<int> fired;
        int frame = 0;
        node->schedule([&](float) { fired.push_back(frame); }, "t", c.interval, c.repeat, c.delay);
        // The callback reads frame by reference, so the loop counts in that variable. Running on
        // to 120 exposes calls beyond the expected ones.
        for (frame = 1; frame <= 120; ++frame)
            frames(1);
        EXPECT_EQ(fired, c.frames);
        EXPECT_FALSE(node->isScheduled("t")) << "a finished timer is gone";
        node->removeFromParent();
    }
}

// Ten minutes of frames with a call due at each multiple of 30. If what is left over at a call
// were lost, or rounding added up, some call would slip to another frame.
TEST_F(SchedulerTest, RepeatingTimerCarriesItsRemainderOverLongRuns) {
    Node* node = addNode();
    std::vector<int> fired;
    int frame = 0;
    node->schedule([&](float dt) { fired.push_back(frame); }, "half", 0.5f);
    for (frame = 1; frame <= 36000; ++frame)
        frames(1);
    ASSERT_EQ(fired.size(), 1200u);
    for (std::size_t i = 0; i < fired.size(); ++i)
        ASSERT_EQ(fired[i], static_cast<int>(i + 1) * 30) << i;
}

TEST_F(SchedulerTest, ScheduleOnceCallsOnceWithTheDelay) {
    Node* node = addNode();
    std::vector<float> calls;
    node->scheduleOnce([&](float dt) { calls.push_back(dt); }, 1.0f, "once");
    EXPECT_TRUE(node->isScheduled("once"));
    frames(59);
    EXPECT_TRUE(calls.empty());
    frames(1);
    ASSERT_EQ(calls.size(), 1u);
    // The callback gets the whole delay, not the 1/60 s of its frame.
    EXPECT_FLOAT_EQ(calls[0], 1.0f);
    frames(60);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(node->isScheduled("once"));
}

// After unscheduling itself the callback still uses its captures, so it must outlive its own
// entry. The victim's timer would have run next in this tick, so dropping it takes effect at once.
// The pending "late" timer does not keep the probe alive.
TEST_F(SchedulerTest, CallbacksMayUnscheduleRemoveNodesAndScheduleMore) {
    int destroyed = 0;
    Node* self = test::Probe::create(&destroyed);
    scene()->addChild(self);
    Node* victim = addNode();
    Updater* updater = addUpdater(9);
    updater->scheduleUpdate();
    std::vector<std::string> fired;
    self->schedule(
        [&](float) {
            fired.push_back("self");
            self->unschedule("self");
            victim->unschedule("victim");
            // Starts with the next tick, not in this one.
            self->schedule([&](float) { fired.push_back("late"); }, "late");
            self->removeFromParentAndCleanup(false);
        },
        "self");
    victim->schedule([&](float) { fired.push_back("victim"); }, "victim");
    frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"self"}));
    EXPECT_EQ(destroyed, 1) << "removed in a callback, freed at the end of the frame";
    frames(1);
    EXPECT_EQ(log.size(), 2u) << "other nodes' updates go on";
}

// In frame 1 the first node removes the second before its turn, and the third logs and then
// removes itself; only the first is left for frame 2.
TEST_F(SchedulerTest, UpdateMayRemoveItsOwnNodeAndOthers) {
    Updater* first = addUpdater(1);
    Updater* second = addUpdater(2);
    Updater* third = addUpdater(3);
    for (Updater* u : {first, second, third})
        u->scheduleUpdate();
    first->onUpdate = [&] {
        // The hook runs again in frame 2, when the second node may no longer exist.
        if (second) {
            second->removeFromParent();
            second = nullptr;
        }
    };
    third->onUpdate = [&] { third->removeFromParent(); };
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"update 1", "update 3", "update 1"}));
}

TEST_F(SchedulerTest, PausedTargetHoldsItsTimersAndActions) {
    Node* node = addNode();
    int fired = 0;
    node->schedule([&](float) { ++fired; }, "t");
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    frames(1);
    node->pause();
    EXPECT_TRUE(Scheduler::shared().isTargetPaused(node));
    frames(5);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(node->getPositionX(), 1, 1e-3f);
    // Actions started while paused wait too.
    node->runAction(MoveBy::create(1.0f, {0, 60}));
    frames(1);
    EXPECT_EQ(node->getPositionY(), 0);
    node->resume();
    frames(1);
    EXPECT_EQ(fired, 2);
    EXPECT_NEAR(node->getPositionX(), 2, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 1, 1e-3f);
}

// The owner is only an address used as a key. Of the first three ticks the middle one is paused,
// so two calls count.
TEST(SchedulerPlain, TimersWorkForAnyOwner) {
    Scheduler scheduler;
    int owner = 0;
    int fired = 0;
    scheduler.schedule([&](float) { ++fired; }, &owner, "x", 0.0f, Scheduler::kRepeatForever, 0.0f, false);
    scheduler.tick(kFrame);
    scheduler.pauseTarget(&owner);
    scheduler.tick(kFrame);
    scheduler.resumeTarget(&owner);
    scheduler.tick(kFrame);
    EXPECT_EQ(fired, 2);
    scheduler.unscheduleAllForTarget(&owner);
    scheduler.tick(kFrame);
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(scheduler.isScheduled("x", &owner));
}

} // namespace
} // namespace stage
