#pragma once

#include "engine/base/hash_index.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

class Node;

// Per-frame updates and timers, ticked once a frame by the director. A tick runs the updates (lower
// priority first, ties in scheduling order), then the timers in the order they were scheduled, then
// the shared ActionManager. Anything a callback does is safe: unscheduling itself or others, removing
// nodes, scheduling more (new entries start with the next tick). Targets are not retained; a node
// unschedules everything it has when it dies. Look-ups by target and by key are hash look-ups, so
// scheduling and unscheduling cost the same however many entries there are.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    using Callback = std::function<void(float dt)>;

    static Scheduler& shared();

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls target->update(dt) every tick. Scheduling again only changes the priority.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // The timer fires 1 + repeat times (kRepeatForever: until unscheduled): first after `delay` when it
    // is positive, else after one interval, then every interval; interval 0 means every tick. Time
    // left over carries into the next interval. The same key on the same target replaces the timer.
    // The target is any object that owns timers (usually a node); it is only compared, never used.
    void schedule(Callback callback, const void* target, std::string_view key, float interval,
                  unsigned repeat, float delay, bool paused);
    void scheduleOnce(Callback callback, const void* target, std::string_view key, float delay, bool paused) {
        schedule(std::move(callback), target, key, 0.0f, 0, delay, paused);
    }
    void unschedule(std::string_view key, const void* target);
    bool isScheduled(std::string_view key, const void* target) const;

    // Update and timers of the target (not its actions).
    void unscheduleAllForTarget(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    void tick(float dt);

    // Updates and timers scheduled now (not yet ended or unscheduled), kept as a count.
    std::size_t entryCount() const { return m_live; }

private:
    static constexpr std::uint32_t kNone = HashIndex::kNone;
    // A target's entries are found by hash in m_stateIndex, its timers by (state, key) in m_names;
    // both hold small ids into the dense arrays below, so a look-up touches one slot array and the
    // entry itself, and nothing is allocated per entry.
    struct TargetState {
        const void* target = nullptr;
        // Entries held in the lists, dead ones not yet dropped included; `live` counts the others.
        std::uint32_t entries = 0;
        std::uint32_t live = 0;
        // Bumped by unscheduleAllForTarget: timers of an older generation are dead, so dropping
        // everything of a target costs nothing however many entries there are.
        std::uint32_t generation = 0;
        int updatePriority = 0;
        // The serial of the target's live update entry; 0 when it has none.
        std::uint64_t updateSerial = 0;
        bool paused = false;
    };
    struct Update {
        Node* target = nullptr;
        std::uint32_t state = 0;
        int priority = 0;
        std::uint64_t serial = 0;
    };
    struct Timer {
        std::uint32_t state = 0;
        std::uint32_t generation = 0;
        std::uint32_t nameHash = 0;
        unsigned repeat = 0;
        unsigned fired = 0;
        bool delayDone = false;
        bool dead = false;
        // Whether m_names holds an entry for this timer.
        bool named = false;
        double interval = 0.0;
        double delay = 0.0;
        double elapsed = 0.0;
        std::string key;
        Callback callback;
    };
    // Timers live in chunks that never move, so a timer firing stays put while its callback schedules
    // more.
    static constexpr std::uint32_t kTimerChunkBits = 6;

    bool isLive(const Update& update) const { return update.serial == m_states[update.state].updateSerial; }
    bool isLive(const Timer& timer) const {
        return !timer.dead && timer.generation == m_states[timer.state].generation;
    }
    Timer& timerAt(std::uint32_t id) {
        return m_timerChunks[id >> kTimerChunkBits][id & ((1u << kTimerChunkBits) - 1)];
    }
    const Timer& timerAt(std::uint32_t id) const {
        return m_timerChunks[id >> kTimerChunkBits][id & ((1u << kTimerChunkBits) - 1)];
    }

    std::uint32_t findState(const void* target) const;
    // The target's state, made when it has none.
    std::uint32_t stateOf(const void* target);
    void acquireState(std::uint32_t state, bool paused);
    // The last entry of a target going drops its state.
    void releaseState(std::uint32_t state);
    void countDeath(std::uint32_t state);
    void killUpdate(std::uint32_t state);
    void killTimer(std::uint32_t id);
    std::uint32_t nameHash(std::uint32_t state, std::string_view key) const;
    bool isTimerOf(std::uint32_t id, std::uint32_t state, std::string_view key) const;
    std::uint32_t findLiveTimer(const void* target, std::string_view key) const;
    std::uint32_t newTimer();
    void dropTimer(std::uint32_t id);
    void insertUpdate(const Update& update);
    void fireTimer(std::uint32_t id, float dt);
    void compact();

    std::vector<TargetState> m_states;
    std::vector<std::uint32_t> m_freeStates;
    HashIndex m_stateIndex;
    std::vector<std::unique_ptr<Timer[]>> m_timerChunks;
    std::vector<std::uint32_t> m_freeTimers;
    HashIndex m_names;
    // In tick order once sorted: by priority, ties in scheduling order (a stable sort keeps them).
    std::vector<Update> m_updates;
    bool m_updatesUnsorted = false;
    std::vector<Update> m_pendingUpdates;
    // Timer ids in scheduling order.
    std::vector<std::uint32_t> m_timers;
    std::vector<std::uint32_t> m_pendingTimers;
    // Callbacks of dropped timers, destroyed once the lists are whole again (a capture's destructor
    // may call back in here).
    std::vector<Callback> m_droppedCallbacks;
    std::uint64_t m_nextSerial = 0;
    std::size_t m_live = 0;
    bool m_ticking = false;
    bool m_updatesDirty = false;
    bool m_timersDirty = false;
};

} // namespace stage
