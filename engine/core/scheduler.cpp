/*
 * Runs per-frame node updates and keyed timers from flat lists, with one shared state per target
 * for its pause flag, generation and counts. Unscheduling only marks entries dead; compact()
 * erases them before and after the walk in tick(), so callbacks can change the schedule while the
 * lists are being read. Entries scheduled during a tick wait in pending lists that compact()
 * merges afterwards. Entries point into m_targets, whose elements stay put as the map grows, and a
 * state lives until its last entry is dropped.
 */
#include "engine/core/scheduler.h"

#include "engine/action/action_manager.h"
#include "engine/scene/node.h"

#include <algorithm>

namespace stage {

Scheduler::TargetState* Scheduler::acquireState(const void* target, bool paused) {
    TargetState& state = m_targets[target];
    // The caller knows whether its target runs; a state left by a dead owner at the same address
    // must not leak its pause into the new one.
    state.paused = paused;
    // This count keeps the state allocated and falls only in releaseState(); the two live counts
    // fall as soon as an entry dies, so they can be lower until the next compact().
    ++state.entries;
    ++state.live;
    ++m_live;
    return &state;
}

void Scheduler::releaseState(const void* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end() && --it->second.entries == 0)
        m_targets.erase(it);
}

void Scheduler::insertUpdate(const Update& update) {
    if (m_ticking) {
        m_pendingUpdates.push_back(update);
        return;
    }
    // upper_bound lands after equal priorities, which keeps ties in scheduling order: adding 0 to
    // {0, 0, 5} inserts at index 2.
    auto at = std::upper_bound(m_updates.begin(), m_updates.end(), update.priority,
                               [](int priority, const Update& u) { return priority < u.priority; });
    m_updates.insert(at, update);
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (!target)
        return;
    for (std::vector<Update>* list : {&m_updates, &m_pendingUpdates}) {
        for (Update& update : *list) {
            if (!isLive(update) || update.target != target)
                continue;
            update.state->paused = paused;
            if (update.priority == priority)
                return;
            kill(update);
        }
    }
    Update update;
    update.target = target;
    update.state = acquireState(target, paused);
    update.generation = update.state->generation;
    update.priority = priority;
    insertUpdate(update);
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (!m_targets.contains(target))
        return;
    for (std::vector<Update>* list : {&m_updates, &m_pendingUpdates}) {
        for (Update& update : *list) {
            if (isLive(update) && update.target == target)
                kill(update);
        }
    }
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    if (!m_targets.contains(target))
        return false;
    for (const std::vector<Update>* list : {&m_updates, &m_pendingUpdates}) {
        for (const Update& update : *list) {
            if (isLive(update) && update.target == target)
                return true;
        }
    }
    return false;
}

void Scheduler::schedule(Callback callback, const void* target, std::string_view key, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!callback)
        return;
    // An old timer with this key dies first, even when it is the one now firing. Its callback
    // object survives until compact(), so it isn't destroyed in the middle of its own call.
    unschedule(key, target);
    Timer timer;
    timer.target = target;
    timer.state = acquireState(target, paused);
    timer.generation = timer.state->generation;
    timer.key = key;
    timer.callback = std::move(callback);
    // Negative and NaN values fail the comparison and become 0, which means every tick for the
    // interval and no wait for the delay.
    timer.interval = interval > 0.0f ? interval : 0.0;
    timer.delay = delay > 0.0f ? delay : 0.0;
    timer.repeat = repeat;
    (m_ticking ? m_pendingTimers : m_timers).push_back(std::move(timer));
}

void Scheduler::unschedule(std::string_view key, const void* target) {
    if (!m_targets.contains(target))
        return;
    for (std::vector<Timer>* list : {&m_timers, &m_pendingTimers}) {
        for (Timer& timer : *list) {
            if (isLive(timer) && timer.target == target && timer.key == key)
                kill(timer);
        }
    }
}

bool Scheduler::isScheduled(std::string_view key, const void* target) const {
    if (!m_targets.contains(target))
        return false;
    for (const std::vector<Timer>* list : {&m_timers, &m_pendingTimers}) {
        for (const Timer& timer : *list) {
            if (isLive(timer) && timer.target == target && timer.key == key)
                return true;
        }
    }
    return false;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end())
        return;
    // Entries scheduled after this copy the new generation and are live, although they share the
    // state with the dead ones. The counts are corrected here because kill() is not run for the
    // entries dropped this way.
    ++it->second.generation;
    m_live -= it->second.live;
    it->second.live = 0;
    m_needsCompact = true;
}

void Scheduler::pauseTarget(const void* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end())
        it->second.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end())
        it->second.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = m_targets.find(target);
    return it != m_targets.end() && it->second.paused;
}

void Scheduler::fireTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    if (!timer.delayDone && timer.delay > 0.0) {
        if (timer.elapsed < timer.delay)
            return;
        // With delay 0.5 and interval 1, a tick of 0.6 fires once with 0.5 and leaves about 0.1
        // towards the first interval.
        timer.elapsed -= timer.delay;
        timer.delayDone = true;
        ++timer.fired;
        timer.callback(static_cast<float>(timer.delay));
        // The callback may have unscheduled its own timer; a second kill() would take it off the
        // live counts twice.
        if (timer.repeat != kRepeatForever && timer.fired > timer.repeat && isLive(timer))
            kill(timer);
        // An every-tick timer fires at most once per tick.
        if (!isLive(timer) || timer.interval <= 0.0)
            return;
    }
    timer.delayDone = true;
    if (timer.interval <= 0.0) {
        // Every tick, once; the time since the last firing is this tick's.
        float since = static_cast<float>(timer.elapsed);
        timer.elapsed = 0.0;
        ++timer.fired;
        timer.callback(since);
    } else {
        // A long tick catches up: interval 0.1 with 0.25 elapsed fires twice and leaves about
        // 0.05. Liveness is checked each round so that a callback unscheduling the timer ends the
        // loop.
        while (isLive(timer) && timer.elapsed >= timer.interval) {
            timer.elapsed -= timer.interval;
            ++timer.fired;
            timer.callback(static_cast<float>(timer.interval));
            if (timer.repeat != kRepeatForever && timer.fired > timer.repeat)
                break;
        }
    }
    if (timer.repeat != kRepeatForever && timer.fired > timer.repeat && isLive(timer))
        kill(timer);
}

void Scheduler::tick(float dt) {
    compact();
    m_ticking = true;
    // Neither list grows during the tick (new entries wait in the pending lists), so indices and
    // references stay valid whatever the callbacks do.
    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        const Update& update = m_updates[i];
        if (!isLive(update) || update.state->paused)
            continue;
        // The node could lose its last other reference inside update(); this one holds it until
        // the call returns.
        RefPtr<Node> keep(update.target);
        update.target->update(dt);
    }
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        Timer& timer = m_timers[i];
        if (!isLive(timer) || timer.state->paused)
            continue;
        fireTimer(timer, dt);
    }
    // Must be cleared before compact(), or insertUpdate() would push back into the pending list
    // being walked.
    m_ticking = false;
    // Without this, a tick in which nothing died would leave the new entries waiting, since
    // compact() returns early.
    if (!m_pendingUpdates.empty() || !m_pendingTimers.empty())
        m_needsCompact = true;
    compact();
    ActionManager::shared().update(dt);
}

void Scheduler::compact() {
    if (!m_needsCompact)
        return;
    m_needsCompact = false;
    // NOTE: releasing may free a target's state, so liveness is decided before it.
    std::erase_if(m_updates, [this](const Update& update) {
        bool drop = !isLive(update);
        if (drop)
            releaseState(update.target);
        return drop;
    });
    // erase_if calls the predicate once per entry, so each dropped entry gives up exactly one hold
    // on its state.
    std::erase_if(m_timers, [this](const Timer& timer) {
        bool drop = !isLive(timer);
        if (drop)
            releaseState(timer.target);
        return drop;
    });
    for (const Update& update : m_pendingUpdates) {
        if (isLive(update))
            insertUpdate(update);
        else
            releaseState(update.target);
    }
    m_pendingUpdates.clear();
    for (Timer& timer : m_pendingTimers) {
        if (isLive(timer))
            m_timers.push_back(std::move(timer));
        else
            releaseState(timer.target);
    }
    m_pendingTimers.clear();
}

} // namespace stage
