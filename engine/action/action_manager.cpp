/*
 * Keeps one element per node, found through a map and stepped in m_order. Removing an action only
 * empties its slot and stops it; compact(), at the end of update(), closes the gaps and moves
 * elements without actions to m_spare for reuse. Indices and element pointers therefore stay valid
 * while a callback adds or removes actions in the middle of the loop. The pool itself never
 * shrinks.
 */
#include "engine/action/action_manager.h"

#include "engine/action/action.h"
#include "engine/scene/node.h"

#include <algorithm>

namespace stage {

// The third action lands in m_more[0]. Growing that vector can move its slots, so a reference to a
// slot must not be held across a push.
void ActionManager::Slots::push(Action* action) {
    if (m_size < kInline)
        m_inline[m_size] = action;
    else
        m_more.emplace_back(action);
    ++m_size;
}

// With five slots of which 1 and 3 are empty, slots 0, 2 and 4 end up at 0, 1 and 2, and m_more
// shrinks from three entries to one.
void ActionManager::Slots::removeEmpty() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_size; ++i) {
        if (!(*this)[i])
            continue;
        if (kept != i)
            (*this)[kept] = std::move((*this)[i]);
        ++kept;
    }
    // The inline array cannot shrink, so its unused tail is reset by hand.
    for (std::size_t i = kept; i < m_size && i < kInline; ++i)
        m_inline[i].reset();
    m_more.resize(kept > kInline ? kept - kInline : 0);
    m_size = kept;
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target)
        return;
    Element* element = find(target);
    if (!element) {
        if (m_spare.empty()) {
            element = &m_pool.emplace_back();
        } else {
            element = m_spare.back();
            m_spare.pop_back();
        }
        m_order.push_back(element);
        m_byTarget.emplace(target, element);
    }
    // The paused argument counts only when no action is live; a node that already runs actions
    // keeps its current state.
    if (element->live == 0) {
        // A fresh element, or one whose node died and whose address came back this frame.
        element->target = target;
        element->paused = paused;
    }
    // The serial is raised before stepping and is at least 2 by then, so a stamp of 0 never holds
    // back an action added between updates.
    action->m_addedInUpdate = m_updating ? m_updateSerial : 0;
    element->actions.push(action);
    ++element->live;
    ++m_running;
    // Started last, when the slot and the counts already include the action.
    action->startWithTarget(target);
}

// The local reference keeps the action alive through stop(), and the slot is empty before that
// call, so nothing can find the action again. The slot count stays the same until compact().
void ActionManager::removeAt(Element& element, std::size_t index) {
    RefPtr<Action> action = std::move(element.actions[index]);
    element.actions[index] = nullptr;
    --element.live;
    --m_running;
    element.hasHoles = true;
    m_needsCompact = true;
    action->stop();
}

// An action that was stopped has no target, and null is never a key in the map, so removing it
// again does nothing. An action wrapped in an Ease has a target but no slot, so it is not found
// either.
void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    Element* element = find(action->getTarget());
    if (!element)
        return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i].get() == action) {
            removeAt(*element, i);
            break;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element)
        return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i].get();
        if (action && action->getTag() == tag) {
            removeAt(*element, i);
            break;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element || element->live == 0)
        return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i])
            removeAt(*element, i);
    }
}

// Returns the earliest started match. Tags default to -1, so asking for -1 finds the first
// untagged action.
Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (!element)
        return nullptr;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i].get();
        if (action && action->getTag() == tag)
            return action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    return element ? element->live : 0;
}

// Has no effect on a node without an element; its state then comes from the paused argument of the
// next addAction().
void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target))
        element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target))
        element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    m_updating = true;
    ++m_updateSerial;
    // Elements and slots added meanwhile are not stepped now; elements are only recycled in compact().
    const std::size_t elementCount = m_order.size();
    for (std::size_t i = 0; i < elementCount; ++i) {
        // Thousands of nodes do not fit in the cache: fetch the next elements, nodes and actions ahead.
        // Each stage reads only what the stage before fetched.
        if (i + 8 < elementCount)
            __builtin_prefetch(m_order[i + 8]);
        if (i + 4 < elementCount) {
            const Element* ahead = m_order[i + 4];
            // The target may already be dead here, but a prefetch only hints at an address and
            // does not fault.
            __builtin_prefetch(ahead->target);
            if (!ahead->actions.empty())
                __builtin_prefetch(ahead->actions[0].get());
        }
        Element* element = m_order[i];
        // An element with no live action may still hold the address of a dead node, so this test
        // has to come before the node is retained.
        if (element->paused || element->live == 0)
            continue;
        // NOTE: a callback may drop the last reference to its own node; keep it alive for this loop.
        RefPtr<Node> keepTarget(element->target);
        const std::size_t actionCount = element->actions.size();
        // The pause flag is read on every pass: a callback that pauses its node holds back the
        // node's remaining actions in this same update.
        for (std::size_t j = 0; j < actionCount && !element->paused; ++j) {
            Action* raw = element->actions[j].get();
            if (!raw || raw->m_addedInUpdate == m_updateSerial)
                continue;
            RefPtr<Action> action(raw);
            action->step(dt);
            // The step may have removed the action already, as when a CallFunc stops everything on
            // its node. Comparing the slot again keeps it from being removed, and counted down,
            // twice.
            if (action->isDone() && j < element->actions.size() && element->actions[j].get() == raw)
                removeAt(*element, j);
        }
    }
    m_updating = false;
    compact();
}

void ActionManager::compact() {
    if (!m_needsCompact)
        return;
    m_needsCompact = false;
    for (Element* element : m_order) {
        if (!element->hasHoles)
            continue;
        element->hasHoles = false;
        element->actions.removeEmpty();
        if (element->actions.empty()) {
            // The map entry goes first, because its key is the target cleared on the next line.
            m_byTarget.erase(element->target);
            element->target = nullptr;
            element->paused = false;
        }
    }
    // Closing up in place keeps the stepping order of the remaining nodes. A node that runs an
    // action again later joins at the end.
    std::size_t kept = 0;
    for (Element* element : m_order) {
        if (element->target)
            m_order[kept++] = element;
        else
            m_spare.push_back(element);
    }
    m_order.resize(kept);
}

} // namespace stage
