#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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
    struct Timer;
    // Hashes and compares keys as views, so a look-up by a string_view builds no string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    struct TargetState {
        bool paused = false;
        // Entries held in the lists, dead ones not yet dropped included; `live` counts the others.
        int entries = 0;
        std::size_t live = 0;
        // Bumped by unscheduleAllForTarget: timers of an older generation are dead, so dropping
        // everything of a target costs nothing however many entries there are.
        std::uint32_t generation = 0;
        // The serial of the target's live update entry; 0 when it has none.
        std::uint64_t updateSerial = 0;
        int updatePriority = 0;
        // The live timers by key (each lives in m_timers or m_pendingTimers).
        std::unordered_map<std::string, Timer*, KeyHash, std::equal_to<>> timers;
    };
    struct Update {
        Node* target = nullptr;
        TargetState* state = nullptr;
        int priority = 0;
        std::uint64_t serial = 0;
    };
    struct Timer {
        const void* target = nullptr;
        TargetState* state = nullptr;
        std::string key;
        Callback callback;
        double interval = 0.0;
        double delay = 0.0;
        double elapsed = 0.0;
        unsigned repeat = 0;
        unsigned fired = 0;
        std::uint32_t generation = 0;
        bool delayDone = false;
        bool dead = false;
    };

    static bool isLive(const Update& update) { return update.serial == update.state->updateSerial; }
    static bool isLive(const Timer& timer) {
        return !timer.dead && timer.generation == timer.state->generation;
    }

    TargetState* findState(const void* target);
    const TargetState* findState(const void* target) const;
    TargetState* acquireState(const void* target, bool paused);
    TargetState* acquireState(TargetState& state, bool paused);
    // The last entry of a target going drops its state.
    void releaseState(TargetState& state, const void* target);
    void countDeath(TargetState& state);
    void killUpdate(TargetState& state);
    void killTimer(Timer& timer);
    void insertUpdate(const Update& update);
    void fireTimer(Timer& timer, float dt);
    void compact();

    std::unordered_map<const void*, TargetState> m_targets;
    // In tick order once sorted: by priority, ties in scheduling order (a stable sort keeps them).
    std::vector<Update> m_updates;
    bool m_updatesUnsorted = false;
    std::vector<Update> m_pendingUpdates;
    // Timers stay where they were made, so the per-target maps can point at them.
    std::vector<std::unique_ptr<Timer>> m_timers;
    std::vector<std::unique_ptr<Timer>> m_pendingTimers;
    std::uint64_t m_nextSerial = 0;
    std::size_t m_live = 0;
    bool m_ticking = false;
    bool m_needsCompact = false;
};

} // namespace stage
