#include "engine/core/scheduler.h"

#include "engine/action/action_manager.h"
#include "engine/scene/node.h"

#include <algorithm>

namespace stage {

std::uint32_t Scheduler::findState(const void* target) const {
    return m_stateIndex.findId(pointerHash(target),
                               [&](std::uint32_t id) { return m_states[id].target == target; });
}

std::uint32_t Scheduler::stateOf(const void* target) {
    const std::uint32_t hash = pointerHash(target);
    if (std::uint32_t* slot =
            m_stateIndex.find(hash, [&](std::uint32_t id) { return m_states[id].target == target; }))
        return *slot;
    std::uint32_t id;
    if (!m_freeStates.empty()) {
        id = m_freeStates.back();
        m_freeStates.pop_back();
    } else {
        id = static_cast<std::uint32_t>(m_states.size());
        m_states.emplace_back();
    }
    TargetState& state = m_states[id];
    state.target = target;
    state.entries = 0;
    state.live = 0;
    state.updateSerial = 0;
    m_stateIndex.insert(hash, id);
    return id;
}

void Scheduler::acquireState(std::uint32_t id, bool paused) {
    TargetState& state = m_states[id];
    // The caller knows whether its target runs; a state left by a dead owner at the same address
    // must not leak its pause into the new one.
    state.paused = paused;
    ++state.entries;
    ++state.live;
    ++m_live;
}

void Scheduler::releaseState(std::uint32_t id) {
    TargetState& state = m_states[id];
    if (--state.entries > 0)
        return;
    m_stateIndex.erase(pointerHash(state.target), id);
    state.target = nullptr;
    m_freeStates.push_back(id);
}

void Scheduler::countDeath(std::uint32_t id) {
    --m_states[id].live;
    --m_live;
}

void Scheduler::killUpdate(std::uint32_t id) {
    m_states[id].updateSerial = 0;
    countDeath(id);
    m_updatesDirty = true;
}

void Scheduler::killTimer(std::uint32_t id) {
    Timer& timer = timerAt(id);
    timer.dead = true;
    if (timer.named) {
        m_names.erase(timer.nameHash, id);
        timer.named = false;
    }
    countDeath(timer.state);
    m_timersDirty = true;
}

std::uint32_t Scheduler::nameHash(std::uint32_t state, std::string_view key) const {
    // One key on many targets (made one after another) fills neighbouring slots; many keys on one
    // target spread by the key's own hash.
    return mixHash(std::hash<std::string_view>{}(key)) + state * 8u;
}

bool Scheduler::isTimerOf(std::uint32_t id, std::uint32_t state, std::string_view key) const {
    const Timer& timer = timerAt(id);
    return timer.state == state && timer.key == key;
}

std::uint32_t Scheduler::findLiveTimer(const void* target, std::string_view key) const {
    const std::uint32_t state = findState(target);
    if (state == kNone)
        return kNone;
    const std::uint32_t id = m_names.findId(
        nameHash(state, key), [&](std::uint32_t other) { return isTimerOf(other, state, key); });
    return id != kNone && isLive(timerAt(id)) ? id : kNone;
}

std::uint32_t Scheduler::newTimer() {
    if (m_freeTimers.empty()) {
        const auto first = static_cast<std::uint32_t>(m_timerChunks.size() << kTimerChunkBits);
        m_timerChunks.push_back(std::make_unique<Timer[]>(std::size_t{1} << kTimerChunkBits));
        // Handed out from the lowest id up.
        for (std::uint32_t i = (1u << kTimerChunkBits); i > 0; --i)
            m_freeTimers.push_back(first + i - 1);
    }
    const std::uint32_t id = m_freeTimers.back();
    m_freeTimers.pop_back();
    return id;
}

void Scheduler::dropTimer(std::uint32_t id) {
    Timer& timer = timerAt(id);
    if (timer.named) {
        m_names.erase(timer.nameHash, id);
        timer.named = false;
    }
    if (timer.callback)
        m_droppedCallbacks.push_back(std::move(timer.callback));
    timer.callback = nullptr;
    releaseState(timer.state);
    m_freeTimers.push_back(id);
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
    const std::uint32_t state = stateOf(target);
    if (m_states[state].updateSerial != 0) {
        m_states[state].paused = paused;
        if (m_states[state].updatePriority == priority)
            return;
        killUpdate(state);
    }
    acquireState(state, paused);
    Update update;
    update.target = target;
    update.state = state;
    update.serial = ++m_nextSerial;
    update.priority = priority;
    m_states[state].updateSerial = update.serial;
    m_states[state].updatePriority = priority;
    insertUpdate(update);
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (const std::uint32_t state = findState(target); state != kNone && m_states[state].updateSerial != 0)
        killUpdate(state);
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    const std::uint32_t state = findState(target);
    return state != kNone && m_states[state].updateSerial != 0;
}

void Scheduler::schedule(Callback callback, const void* target, std::string_view key, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!callback)
        return;
    const std::uint32_t state = stateOf(target);
    const std::uint32_t hash = nameHash(state, key);
    // The key's slot is fetched while the timer is filled in.
    m_names.prefetch(hash);
    const std::uint32_t id = newTimer();
    Timer& timer = timerAt(id);
    timer.state = state;
    timer.generation = m_states[state].generation;
    timer.nameHash = hash;
    timer.repeat = repeat;
    timer.fired = 0;
    timer.delayDone = false;
    timer.dead = false;
    timer.named = true;
    timer.interval = interval > 0.0f ? interval : 0.0;
    timer.delay = delay > 0.0f ? delay : 0.0;
    timer.elapsed = 0.0;
    timer.key = key;
    timer.callback = std::move(callback);
    // The new timer takes the slot of one under the same key, which ends if it still runs (one dead
    // by unscheduleAllForTarget keeps its slot until it is dropped).
    std::uint32_t* slot =
        m_names.find(timer.nameHash, [&](std::uint32_t other) { return isTimerOf(other, state, key); });
    if (slot) {
        Timer& old = timerAt(*slot);
        old.named = false;
        if (isLive(old)) {
            old.dead = true;
            countDeath(state);
            m_timersDirty = true;
        }
        *slot = id;
    } else {
        m_names.insert(timer.nameHash, id);
    }
    acquireState(state, paused);
    (m_ticking ? m_pendingTimers : m_timers).push_back(id);
}

void Scheduler::unschedule(std::string_view key, const void* target) {
    if (const std::uint32_t id = findLiveTimer(target, key); id != kNone)
        killTimer(id);
}

bool Scheduler::isScheduled(std::string_view key, const void* target) const {
    return findLiveTimer(target, key) != kNone;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    const std::uint32_t id = findState(target);
    if (id == kNone)
        return;
    TargetState& state = m_states[id];
    ++state.generation;
    const std::uint32_t liveTimers = state.live - (state.updateSerial != 0 ? 1 : 0);
    if (state.updateSerial != 0)
        m_updatesDirty = true;
    if (liveTimers > 0)
        m_timersDirty = true;
    state.updateSerial = 0;
    m_live -= state.live;
    state.live = 0;
}

void Scheduler::pauseTarget(const void* target) {
    if (const std::uint32_t id = findState(target); id != kNone)
        m_states[id].paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    if (const std::uint32_t id = findState(target); id != kNone)
        m_states[id].paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    const std::uint32_t id = findState(target);
    return id != kNone && m_states[id].paused;
}

void Scheduler::fireTimer(std::uint32_t id, float dt) {
    // NOTE: callbacks may add targets (m_states grows), so the target's state is looked up afresh
    // after each one rather than held; the timer itself never moves.
    Timer& timer = timerAt(id);
    timer.elapsed += dt;
    if (!timer.delayDone && timer.delay > 0.0) {
        if (timer.elapsed < timer.delay)
            return;
        timer.elapsed -= timer.delay;
        timer.delayDone = true;
        ++timer.fired;
        timer.callback(static_cast<float>(timer.delay));
        if (timer.repeat != kRepeatForever && timer.fired > timer.repeat && isLive(timer))
            killTimer(id);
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
        killTimer(id);
}

void Scheduler::tick(float dt) {
    compact();
    m_ticking = true;
    // Neither list grows during the tick (new entries wait in the pending lists), so indices stay
    // valid whatever the callbacks do.
    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        const Update update = m_updates[i];
        if (!isLive(update) || m_states[update.state].paused)
            continue;
        RefPtr<Node> keep(update.target);
        update.target->update(dt);
    }
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        const std::uint32_t id = m_timers[i];
        const Timer& timer = timerAt(id);
        if (!isLive(timer) || m_states[timer.state].paused)
            continue;
        fireTimer(id, dt);
    }
    m_ticking = false;
    if (!m_pendingUpdates.empty())
        m_updatesDirty = true;
    if (!m_pendingTimers.empty())
        m_timersDirty = true;
    compact();
    ActionManager::shared().update(dt);
}

void Scheduler::compact() {
    if (m_updatesDirty) {
        m_updatesDirty = false;
        // NOTE: releasing may free a target's state, so liveness is decided before it.
        std::erase_if(m_updates, [this](const Update& update) {
            bool drop = !isLive(update);
            if (drop)
                releaseState(update.state);
            return drop;
        });
        for (const Update& update : m_pendingUpdates) {
            if (isLive(update))
                insertUpdate(update);
            else
                releaseState(update.state);
        }
        m_pendingUpdates.clear();
    }
    if (m_timersDirty) {
        m_timersDirty = false;
        std::erase_if(m_timers, [this](std::uint32_t id) {
            bool drop = !isLive(timerAt(id));
            if (drop)
                dropTimer(id);
            return drop;
        });
        for (std::uint32_t id : m_pendingTimers) {
            if (isLive(timerAt(id)))
                m_timers.push_back(id);
            else
                dropTimer(id);
        }
        m_pendingTimers.clear();
    }
    if (m_updatesUnsorted) {
        m_updatesUnsorted = false;
        std::stable_sort(m_updates.begin(), m_updates.end(),
                         [](const Update& l, const Update& r) { return l.priority < r.priority; });
    }
    if (!m_droppedCallbacks.empty()) {
        // Taken out of the member while they are destroyed, and handed back (empty, keeping its room).
        std::vector<Callback> dropped;
        dropped.swap(m_droppedCallbacks);
        dropped.clear();
        dropped.swap(m_droppedCallbacks);
    }
}

} // namespace stage
