#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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
// unschedules everything it has when it dies.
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
    struct TargetState {
        bool paused = false;
        // Entries held in the lists, dead ones not yet dropped included; `live` counts the others.
        int entries = 0;
        std::size_t live = 0;
        // Bumped by unscheduleAllForTarget: entries of an older generation are dead, so dropping
        // everything of a target costs nothing however many entries there are.
        std::uint32_t generation = 0;
    };
    struct Update {
        Node* target = nullptr;
        TargetState* state = nullptr;
        int priority = 0;
        std::uint32_t generation = 0;
        bool dead = false;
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

    template <typename Entry> static bool isLive(const Entry& entry) {
        return !entry.dead && entry.generation == entry.state->generation;
    }

    template <typename Entry> void kill(Entry& entry) {
        entry.dead = true;
        --entry.state->live;
        --m_live;
        m_needsCompact = true;
    }

    TargetState* acquireState(const void* target, bool paused);
    void releaseState(const void* target);
    void insertUpdate(const Update& update);
    void fireTimer(Timer& timer, float dt);
    void compact();

    std::unordered_map<const void*, TargetState> m_targets;
    std::vector<Update> m_updates;
    std::vector<Update> m_pendingUpdates;
    std::vector<Timer> m_timers;
    std::vector<Timer> m_pendingTimers;
    std::size_t m_live = 0;
    bool m_ticking = false;
    bool m_needsCompact = false;
};

} // namespace stage
