/*
 * Runs the engine's scheduler frame by frame and checks which callbacks ran, in what order and on
 * which frame. The SchedulerTest cases schedule on nodes, advance with frames(n) and compare what
 * the callbacks logged or counted with the expected result. The SchedulerPlain cases drive a local
 * Scheduler through tick, with the addresses of plain ints as targets. Two tests make seeded
 * random changes to the scheduler and to a small model vector alike, so a failing round comes back
 * on the next run. In both, the model must be changed by the same rules and in the same order as
 * the scheduler.
 */
#include "engine/core/scheduler.h"

#include "engine/action/call_func.h"
#include "engine/action/move_by.h"
#include "engine/scene/frame_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace stage {
namespace {

using test::kFrame;

// Logs its update under its tag.
class Updater : public Node {
public:
    // The node comes back autoreleased, so a parent has to take it before the pool lets it go;
    // addUpdater does that at once.
    static Updater* create(std::vector<std::string>* log) {
        Updater* node = new Updater(log);
        node->autorelease();
        return node;
    }
    // The entry is logged before the hook runs, so an update that removes its own node still shows
    // in the log.
    void update(float dt) override {
        m_log->push_back("update " + std::to_string(getTag()));
        // Most tests set no hook, and calling an empty std::function would throw.
        if (onUpdate)
            onUpdate();
    }
    // Runs inside the tick, so whatever it schedules or removes is changed while the scheduler is
    // going through its updates.
    std::function<void()> onUpdate;

protected:
    explicit Updater(std::vector<std::string>* log) : m_log(log) {}

private:
    // Borrowed: the log belongs to the fixture and has to outlive every update of this node.
    std::vector<std::string>* m_log;
};

class SchedulerTest : public test::FrameTest {
protected:
    // The tag is what identifies the node in the log: tag 3 gives "update 3".
    Updater* addUpdater(int tag) {
        Updater* node = Updater::create(&log);
        scene()->addChild(node, 0, tag);
        return node;
    }
    std::vector<std::string> log;
};

TEST_F(SchedulerTest, TickRunsUpdatesByPriorityThenTimersInOrderThenActions) {
    Updater* a = addUpdater(1);
    Updater* b = addUpdater(2);
    Updater* c = addUpdater(3);
    // Scheduled as 2, 1, 3 and created as 1, 2, 3, so only sorting by priority (-1, 0, 5) gives
    // the expected 3, 2, 1.
    b->scheduleUpdate(0);
    a->scheduleUpdate(5);
    c->scheduleUpdate(-1);
    // The timers alternate between owners a, c, a, so grouping them by node would give a different
    // order from the expected one.
    a->schedule([&](float) { log.push_back("timer a"); }, "t");
    c->schedule([&](float) { log.push_back("timer c"); }, "t");
    // Started before timer a2 is scheduled, yet expected after it: actions wait until the timers
    // are through.
    b->runAction(CallFunc::create([&] { log.push_back("action b"); }));
    a->schedule([&](float) { log.push_back("timer a2"); }, "t2");
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"update 3", "update 2", "update 1", "timer a", "timer c",
                                             "timer a2", "action b"}));
}

TEST_F(SchedulerTest, UpdateOrderFollowsPriorityThenSchedulingThroughManyChanges) {
    // Against a plain model: a (re)scheduled update with a new priority goes last among its priority,
    // one with the same priority keeps its place, one scheduled during a tick starts with the next.
    std::vector<Updater*> nodes;
    for (int i = 0; i < 40; ++i) {
        nodes.push_back(addUpdater(i));
    }
    struct Entry {
        int tag;
        int priority;
        // Grows with each new entry and breaks ties between equal priorities; it also tells an old
        // entry of a tag from its replacement.
        int order;
    };
    std::vector<Entry> model;
    // Orders of the entries node 0's update ended: the ones after it in the tick no longer run.
    std::vector<int> endedInTick;
    int orders = 0;
    std::mt19937 random(5);
    // Makes one random change to a node and the same change to the model. The flag says whether a
    // tick is running, because an entry ended then may still have had its turn coming.
    auto change = [&](bool duringTick) {
        const int tag = static_cast<int>(random() % nodes.size());
        auto it = std::find_if(model.begin(), model.end(), [&](const Entry& e) { return e.tag == tag; });
        // The order has to be noted before the erase, which invalidates the iterator.
        auto end = [&] {
            if (duringTick)
                endedInTick.push_back(it->order);
            model.erase(it);
        };
        // One change in four unschedules, also for nodes that have no update, where nothing may
        // happen.
        if (random() % 4 == 0) {
            nodes[static_cast<std::size_t>(tag)]->unscheduleUpdate();
            if (it != model.end())
                end();
            return;
        }
        // Five priorities, -2 to 2, for 40 nodes, so ties are common and the order within a
        // priority is really tested.
        const int priority = static_cast<int>(random() % 5) - 2;
        nodes[static_cast<std::size_t>(tag)]->scheduleUpdate(priority);
        // Same priority again: the entry and its order number stay, and so does its place.
        if (it != model.end() && it->priority == priority)
            return;
        if (it != model.end())
            end();
        model.push_back({tag, priority, orders++});
    };
    // Node 0 makes three changes from within its own update. They may hit nodes that have run,
    // nodes still waiting, or node 0 itself.
    nodes[0]->onUpdate = [&] {
        for (int i = 0; i < 3; ++i)
            change(true);
    };
    for (int round = 0; round < 300; ++round) {
        for (int i = 0; i < 4; ++i)
            change(false);
        // Copied before the frame, so updates scheduled during the tick are missing from this
        // round's expectation but stay in the model for the next.
        std::vector<Entry> sorted = model;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& l, const Entry& r) {
            return l.priority < r.priority || (l.priority == r.priority && l.order < r.order);
        });
        log.clear();
        endedInTick.clear();
        frames(1);
        std::vector<std::string> expected;
        bool afterZero = false;
        for (const Entry& e : sorted) {
            // Entries ahead of node 0 have already run, so ending them no longer matters. The
            // match is by order, not tag: a node ended and rescheduled in the tick has a new
            // number, and its old entry is still skipped.
            if (afterZero && std::find(endedInTick.begin(), endedInTick.end(), e.order) != endedInTick.end())
                continue;
            expected.push_back("update " + std::to_string(e.tag));
            // Set only after node 0's own line is expected, so it is logged even when its update
            // ended itself.
            afterZero = afterZero || e.tag == 0;
        }
        ASSERT_EQ(log, expected) << "round " << round;
    }
}

TEST_F(SchedulerTest, TimersFireInSchedulingOrderAndAReplacedKeyGoesLast) {
    Node* a = addNode();
    Node* b = addNode();
    std::vector<std::string> fired;
    auto timer = [&](Node* node, const std::string& name) {
        // The name is captured by value because the string passed in is a temporary, gone long
        // before the timer fires.
        node->schedule([&fired, name](float) { fired.push_back(name); }, name);
    };
    // Even keys go to a and odd ones to b, so the owners alternate in scheduling order.
    for (int i = 0; i < 200; ++i)
        timer(i % 2 ? b : a, "t" + std::to_string(i));
    // Replaced: its new timer goes last; unscheduled ones stop; the others keep their places.
    timer(a, "t0");
    b->unschedule("t1");
    a->unschedule("t198");
    // Unscheduling a key that was never used has to leave the other timers alone.
    a->unschedule("no such key");
    EXPECT_TRUE(a->isScheduled("t0"));
    EXPECT_FALSE(b->isScheduled("t1"));
    EXPECT_FALSE(a->isScheduled("t1")) << "keys belong to their target";
    frames(1);
    std::vector<std::string> expected;
    for (int i = 2; i < 200; ++i)
        if (i != 198)
            expected.push_back("t" + std::to_string(i));
    expected.push_back("t0");
    EXPECT_EQ(fired, expected);
    a->unscheduleAllCallbacks();
    EXPECT_FALSE(a->isScheduled("t0"));
    EXPECT_TRUE(b->isScheduled("t3"));
    // b started with the 100 odd keys and lost t1, which leaves 99. The count spans all targets,
    // so it also shows that nothing of a's remains.
    EXPECT_EQ(Scheduler::shared().entryCount(), 99u);
}

TEST_F(SchedulerTest, SchedulingTheSameCallbackAgainReplacesIt) {
    Updater* node = addUpdater(1);
    int fired = 0;
    node->schedule([&](float) { ++fired; }, "tick", 0.5f);
    node->schedule([&](float) { ++fired; }, "tick", 0.5f);
    node->scheduleUpdate();
    node->scheduleUpdate();
    // Sixty frames make one second, so a 0.5 s timer fires twice; had both timers stayed, the
    // count would be 4.
    frames(60);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(log.size(), 60u) << "one update per frame";
}

TEST_F(SchedulerTest, UnschedulingAllStopsUpdateAndTimersButNotActions) {
    Updater* node = addUpdater(1);
    int fired = 0;
    node->scheduleUpdate();
    node->schedule([&](float) { ++fired; }, "tick");
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    frames(1);
    node->unscheduleAllCallbacks();
    frames(9);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(log.size(), 1u);
    // The action goes on through all ten frames: 60 units a second is one unit a frame, so x
    // reaches 10.
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);
    EXPECT_FALSE(node->isScheduled("tick"));
}

TEST_F(SchedulerTest, TimerFiresAfterDelayThenEveryIntervalForRepeatPlusOneTimes) {
    struct Case {
        const char* name;
        float interval;
        // Counts the calls after the first: 2 means three calls, 0 a single one.
        unsigned repeat;
        float delay;
        // Frames, counted from 1, on which the timer has to fire.
        std::vector<int> frames;
    };
    // At 60 frames a second, a delay of 0.1 s ends on frame 6, and an interval of 0.5 s adds 30
    // frames each time: 6, 36, 66. Without a delay the first call waits one interval, so 0.25 s
    // gives 15, 30, 45. An interval of 0 fires on each frame.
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
        // The callback holds this loop variable by reference, so it records the frame being run.
        // Going on to 120, well past the last expected call at 66, would reveal a call too many.
        for (frame = 1; frame <= 120; ++frame)
            frames(1);
        EXPECT_EQ(fired, c.frames);
        EXPECT_FALSE(node->isScheduled("t")) << "a finished timer is gone";
        node->removeFromParent();
    }
}

// 36000 frames are ten minutes, so a half-second timer fires 1200 times. If the time past each
// interval were dropped, or rounding errors added up, later calls would slip off their frames.
TEST_F(SchedulerTest, RepeatingTimerCarriesItsRemainderOverLongRuns) {
    Node* node = addNode();
    std::vector<int> fired;
    int frame = 0;
    node->schedule([&](float dt) { fired.push_back(frame); }, "half", 0.5f);
    for (frame = 1; frame <= 36000; ++frame)
        frames(1);
    ASSERT_EQ(fired.size(), 1200u);
    // Call i belongs on frame (i + 1) * 30: the first on 30, the last on 36000.
    for (std::size_t i = 0; i < fired.size(); ++i)
        ASSERT_EQ(fired[i], static_cast<int>(i + 1) * 30) << i;
}

TEST_F(SchedulerTest, ScheduleOnceCallsOnceWithTheDelay) {
    Node* node = addNode();
    std::vector<float> calls;
    node->scheduleOnce([&](float dt) { calls.push_back(dt); }, 1.0f, "once");
    EXPECT_TRUE(node->isScheduled("once"));
    // One frame short of the second, so nothing may have fired yet.
    frames(59);
    EXPECT_TRUE(calls.empty());
    frames(1);
    ASSERT_EQ(calls.size(), 1u);
    // The callback gets the time that has passed since scheduling, here the whole second, not the
    // length of one frame.
    EXPECT_FLOAT_EQ(calls[0], 1.0f);
    frames(60);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(node->isScheduled("once"));
}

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
            // The callback ends its own timer while it is running and still uses its captures
            // below, so the callable must survive until it returns.
            self->unschedule("self");
            // The victim was scheduled later, so its turn in this tick is still to come and must
            // be dropped.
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

TEST_F(SchedulerTest, UpdateMayRemoveItsOwnNodeAndOthers) {
    Updater* first = addUpdater(1);
    Updater* second = addUpdater(2);
    Updater* third = addUpdater(3);
    // All three share the default priority, so they run in scheduling order: 1, 2, 3.
    for (Updater* u : {first, second, third})
        u->scheduleUpdate();
    first->onUpdate = [&] {
        // The hook runs in both frames, but second may be freed once the first is over, so the
        // pointer is cleared after its one use.
        if (second) {
            second->removeFromParent();
            second = nullptr;
        }
    };
    third->onUpdate = [&] { third->removeFromParent(); };
    frames(2);
    // In the first tick 1 removes 2 before its turn, and 3 logs before removing itself. Only 1 is
    // left for the second tick.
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
    // Compared exactly, since an action that has not taken a step leaves the position untouched.
    EXPECT_EQ(node->getPositionY(), 0);
    node->resume();
    frames(1);
    // One more call and one more step than before the pause: the paused frames are not made up
    // for.
    EXPECT_EQ(fired, 2);
    EXPECT_NEAR(node->getPositionX(), 2, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 1, 1e-3f);
}

TEST(SchedulerPlain, TimersFollowAPlainModelThroughManyChanges) {
    // Timers of several owners under keys short and long, scheduled, replaced, unscheduled one by one
    // and all at once, paused, some firing once, and one that changes others while the tick runs:
    // each tick fires what the model says in its order, and look-ups agree with it.
    Scheduler scheduler;
    // Only the addresses matter, as targets; the values are never read.
    int owners[6] = {};
    struct Entry {
        int owner;
        int key;
        bool once;
    };
    // Kept in firing order, with at most one entry per owner and key.
    std::vector<Entry> model;
    bool paused[6] = {};
    std::mt19937 random(11);
    // Multiples of three get the long form, so 3 becomes a long string ending in 3 while 4 is just
    // "4".
    auto keyName = [](int key) {
        return key % 3 == 0 ? "a key long enough to live on the heap " + std::to_string(key)
                            : std::to_string(key);
    };
    auto position = [&](int owner, int key) {
        return std::find_if(model.begin(), model.end(),
                            [&](const Entry& e) { return e.owner == owner && e.key == key; });
    };
    std::vector<std::string> fired;
    // What the changing timer did in the tick, for the model to replay at its place.
    struct Change {
        bool unschedule;
        int owner;
        int key;
    };
    std::vector<Change> changesInTick;
    // A std::function rather than auto, because the callback inside calls add again. It touches
    // only the scheduler; callers update the model themselves.
    std::function<void(int, int, bool)> add = [&](int owner, int key, bool once) {
        const std::string name = std::to_string(owner) + "/" + std::to_string(key);
        // Name and owner are copied because the callback outlives this call; the rest is shared
        // test state.
        Scheduler::Callback callback = [&, name, owner](float) {
            fired.push_back(name);
            if (name != "0/0")
                return;
            for (int i = 0; i < 2; ++i) {
                Change change{random() % 2 == 0, static_cast<int>(random() % 6),
                              static_cast<int>(random() % 40)};
                // Timer 0/0 never ends or replaces itself, and the loop below leaves it alone too,
                // so there is always one timer that can make changes during a tick.
                if (change.owner == 0 && change.key == 0)
                    continue;
                changesInTick.push_back(change);
                if (change.unschedule)
                    scheduler.unschedule(keyName(change.key), &owners[change.owner]);
                else
                    add(change.owner, change.key, false);
            }
        };
        scheduler.schedule(std::move(callback), &owners[owner], keyName(key), 0.0f,
                           once ? 0u : Scheduler::kRepeatForever, 0.0f, paused[owner]);
    };
    // Replacing erases the old entry and appends the new one, so the key moves to the end. The
    // list is a parameter because the replay of a tick works on a copy of the model.
    auto addToModel = [&](std::vector<Entry>& list, int owner, int key, bool once) {
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const Entry& e) { return e.owner == owner && e.key == key; });
        if (it != list.end())
            list.erase(it);
        list.push_back({owner, key, once});
    };
    add(0, 0, false);
    model.push_back({0, 0, false});
    for (int round = 0; round < 400; ++round) {
        for (int i = 0; i < 8; ++i) {
            const int owner = static_cast<int>(random() % 6);
            const int key = static_cast<int>(random() % 40);
            if (owner == 0 && key == 0)
                continue;
            // Case 0 unschedules one key, case 1 now and then a whole owner, case 2 toggles a
            // pause; the other five schedule, so the model stays well filled.
            switch (random() % 8) {
            case 0:
                scheduler.unschedule(keyName(key), &owners[owner]);
                if (auto it = position(owner, key); it != model.end())
                    model.erase(it);
                break;
            case 1:
                if (random() % 4 == 0 && owner != 0) {
                    // The owner's pause flag is kept, and add passes it on with the owner's next
                    // timer.
                    scheduler.unscheduleAllForTarget(&owners[owner]);
                    std::erase_if(model, [&](const Entry& e) { return e.owner == owner; });
                }
                break;
            case 2:
                paused[owner] = !paused[owner];
                if (paused[owner])
                    scheduler.pauseTarget(&owners[owner]);
                else
                    scheduler.resumeTarget(&owners[owner]);
                break;
            default: {
                const bool once = random() % 3 == 0;
                // A new timer takes the pause its owner has now.
                add(owner, key, once);
                addToModel(model, owner, key, once);
            }
            }
        }
        // Looks up all 240 pairs of owner and key, so a stale entry shows up as well as a lost
        // one.
        for (int owner = 0; owner < 6; ++owner)
            for (int key = 0; key < 40; ++key)
                ASSERT_EQ(scheduler.isScheduled(keyName(key), &owners[owner]),
                          position(owner, key) != model.end())
                    << "round " << round << ", " << owner << "/" << key;
        ASSERT_EQ(scheduler.entryCount(), model.size()) << "round " << round;
        fired.clear();
        changesInTick.clear();
        scheduler.tick(kFrame);
        // The model's tick: entries in order; those ended before their turn do not fire; new ones wait.
        std::vector<std::string> expected;
        // The state after the tick is built here, while model stays as it was so that its indexes
        // keep matching ended.
        std::vector<Entry> next = model;
        std::vector<bool> ended(model.size(), false);
        for (std::size_t i = 0; i < model.size(); ++i) {
            const Entry e = model[i];
            // A paused entry does not fire but keeps its place for later ticks.
            if (ended[i] || paused[e.owner])
                continue;
            expected.push_back(std::to_string(e.owner) + "/" + std::to_string(e.key));
            if (e.once) {
                ended[i] = true;
                // The entry is sure to be found: whatever has left next, or been replaced in it,
                // is marked as ended and skipped above.
                next.erase(std::find_if(next.begin(), next.end(), [&](const Entry& n) {
                    return n.owner == e.owner && n.key == e.key;
                }));
            }
            if (e.owner != 0 || e.key != 0)
                continue;
            // Replayed at the turn of 0/0: marking an entry that has already fired changes
            // nothing, while a later one is skipped. A replacement goes only into next, so it
            // first fires in the following tick.
            for (const Change& change : changesInTick) {
                for (std::size_t j = 0; j < model.size(); ++j)
                    if (model[j].owner == change.owner && model[j].key == change.key)
                        ended[j] = true;
                if (change.unschedule)
                    std::erase_if(
                        next, [&](const Entry& n) { return n.owner == change.owner && n.key == change.key; });
                else
                    addToModel(next, change.owner, change.key, false);
            }
        }
        ASSERT_EQ(fired, expected) << "round " << round;
        model = next;
    }
}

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
    // Three ticks with the middle one paused make two calls.
    EXPECT_EQ(fired, 2);
    scheduler.unscheduleAllForTarget(&owner);
    scheduler.tick(kFrame);
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(scheduler.isScheduled("x", &owner));
}

} // namespace
} // namespace stage
