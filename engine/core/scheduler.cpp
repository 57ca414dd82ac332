#include "engine/core/scheduler.h"

#include "engine/action/action_manager.h"
#include "engine/scene/node.h"

#include <algorithm>

namespace stage {

Scheduler::TargetState* Scheduler::findState(const void* target) {
    auto it = m_targets.find(target);
    return it == m_targets.end() ? nullptr : &it->second;
}

const Scheduler::TargetState* Scheduler::findState(const void* target) const {
    auto it = m_targets.find(target);
    return it == m_targets.end() ? nullptr : &it->second;
}

Scheduler::TargetState* Scheduler::acquireState(const void* target, bool paused) {
    return acquireState(m_targets[target], paused);
}

Scheduler::TargetState* Scheduler::acquireState(TargetState& state, bool paused) {
    // The caller knows whether its target runs; a state left by a dead owner at the same address
    // must not leak its pause into the new one.
    state.paused = paused;
    ++state.entries;
    ++state.live;
    ++m_live;
    return &state;
}

void Scheduler::releaseState(TargetState& state, const void* target) {
    if (--state.entries == 0)
        m_targets.erase(target);
}

void Scheduler::countDeath(TargetState& state) {
    --state.live;
    --m_live;
    m_needsCompact = true;
}

void Scheduler::killUpdate(TargetState& state) {
    state.updateSerial = 0;
    countDeath(state);
}

void Scheduler::killTimer(Timer& timer) {
    timer.dead = true;
    if (auto it = timer.state->timers.find(std::string_view(timer.key)); it != timer.state->timers.end())
        timer.state->timers.erase(it);
    countDeath(*timer.state);
}

void Scheduler::insertUpdate(const Update& update) {
    if (m_ticking) {
        m_pendingUpdates.push_back(update);
        return;
    }
    // Appended in scheduling order; the stable sort before the next tick puts it by priority.
    if (!m_updates.empty() && m_updates.back().priority > update.priority)
        m_updatesUnsorted = true;
    m_updates.push_back(update);
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (!target)
        return;
    if (TargetState* state = findState(target); state && state->updateSerial != 0) {
        state->paused = paused;
        if (state->updatePriority == priority)
            return;
        killUpdate(*state);
    }
    Update update;
    update.target = target;
    update.state = acquireState(target, paused);
    update.serial = ++m_nextSerial;
    update.priority = priority;
    update.state->updateSerial = update.serial;
    update.state->updatePriority = priority;
    insertUpdate(update);
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (TargetState* state = findState(target); state && state->updateSerial != 0)
        killUpdate(*state);
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    const TargetState* state = findState(target);
    return state && state->updateSerial != 0;
}

void Scheduler::schedule(Callback callback, const void* target, std::string_view key, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!callback)
        return;
    TargetState& state = m_targets[target];
    if (auto it = state.timers.find(key); it != state.timers.end())
        killTimer(*it->second);
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->state = acquireState(state, paused);
    timer->generation = timer->state->generation;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval > 0.0f ? interval : 0.0;
    timer->delay = delay > 0.0f ? delay : 0.0;
    timer->repeat = repeat;
    timer->state->timers.emplace(timer->key, timer.get());
    (m_ticking ? m_pendingTimers : m_timers).push_back(std::move(timer));
}

void Scheduler::unschedule(std::string_view key, const void* target) {
    TargetState* state = findState(target);
    if (!state)
        return;
    if (auto it = state->timers.find(key); it != state->timers.end())
        killTimer(*it->second);
}

bool Scheduler::isScheduled(std::string_view key, const void* target) const {
    const TargetState* state = findState(target);
    return state && state->timers.find(key) != state->timers.end();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    TargetState* state = findState(target);
    if (!state)
        return;
    ++state->generation;
    state->updateSerial = 0;
    state->timers.clear();
    m_live -= state->live;
    state->live = 0;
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
        timer.elapsed -= timer.delay;
        timer.delayDone = true;
        ++timer.fired;
        timer.callback(static_cast<float>(timer.delay));
        if (timer.repeat != kRepeatForever && timer.fired > timer.repeat && isLive(timer))
            killTimer(timer);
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
        while (isLive(timer) && timer.elapsed >= timer.interval) {
            timer.elapsed -= timer.interval;
            ++timer.fired;
            timer.callback(static_cast<float>(timer.interval));
            if (timer.repeat != kRepeatForever && timer.fired > timer.repeat)
                break;
        }
    }
    if (timer.repeat != kRepeatForever && timer.fired > timer.repeat && isLive(timer))
        killTimer(timer);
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
        RefPtr<Node> keep(update.target);
        update.target->update(dt);
    }
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        Timer& timer = *m_timers[i];
        if (!isLive(timer) || timer.state->paused)
            continue;
        fireTimer(timer, dt);
    }
    m_ticking = false;
    if (!m_pendingUpdates.empty() || !m_pendingTimers.empty())
        m_needsCompact = true;
    compact();
    ActionManager::shared().update(dt);
}

void Scheduler::compact() {
    if (m_needsCompact) {
        m_needsCompact = false;
        // NOTE: releasing may free a target's state, so liveness is decided before it.
        std::erase_if(m_updates, [this](const Update& update) {
            bool drop = !isLive(update);
            if (drop)
                releaseState(*update.state, update.target);
            return drop;
        });
        std::erase_if(m_timers, [this](const std::unique_ptr<Timer>& timer) {
            bool drop = !isLive(*timer);
            if (drop)
                releaseState(*timer->state, timer->target);
            return drop;
        });
        for (const Update& update : m_pendingUpdates) {
            if (isLive(update))
                insertUpdate(update);
            else
                releaseState(*update.state, update.target);
        }
        m_pendingUpdates.clear();
        for (std::unique_ptr<Timer>& timer : m_pendingTimers) {
            if (isLive(*timer))
                m_timers.push_back(std::move(timer));
            else
                releaseState(*timer->state, timer->target);
        }
        m_pendingTimers.clear();
    }
    if (m_updatesUnsorted) {
        m_updatesUnsorted = false;
        std::stable_sort(m_updates.begin(), m_updates.end(),
                         [](const Update& l, const Update& r) { return l.priority < r.priority; });
    }
}

} // namespace stage
