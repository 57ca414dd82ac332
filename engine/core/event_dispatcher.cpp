/*
 * Routes touches and keys to listeners that are tied to nodes. collect() turns the draw order of a
 * tree into a top-first list of listeners, and began() and dispatchKey() walk that list, checking
 * each entry again just before its call because an earlier handler may have removed or disabled
 * it. A touch somebody claims keeps a slot in m_touches until it ends, and followUp() serves its
 * claimers without searching the tree again. A listener's m_node is set exactly while it is
 * registered, and m_listenerCount changes together with it.
 */
#include "engine/core/event_dispatcher.h"

#include "engine/core/event_listener_key.h"
#include "engine/core/event_listener_touch.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <utility>

namespace stage {

namespace {

// Lends the dispatcher's reusable list to one pass; a nested pass finds it empty and makes its own.
class Borrowed {
public:
    // The swap leaves the pool empty, which is what a nested pass then finds.
    explicit Borrowed(std::vector<RefPtr<EventListener>>& pool) : m_pool(pool) { m_list.swap(pool); }
    // Clearing first keeps the pool from retaining listeners between passes. The larger buffer is
    // the one kept: if an outer pass used room for 16 and a nested one gave back room for 4, the
    // 16 go to the pool and the 4 are freed.
    ~Borrowed() {
        m_list.clear();
        if (m_list.capacity() > m_pool.capacity())
            m_list.swap(m_pool);
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

    std::vector<RefPtr<EventListener>>& list() { return m_list; }

private:
    std::vector<RefPtr<EventListener>>& m_pool;
    std::vector<RefPtr<EventListener>> m_list;
};

// Live: still registered, its node in the running tree, and switched on.
bool isLive(const EventListener& listener) {
    // Null once detach() has run, so a listener removed earlier in the same pass is skipped
    // although the pass still retains it.
    Node* node = listener.node();
    return node && node->isRunning() && listener.isEnabled();
}

} // namespace

// Nodes are held as raw pointers, both as map keys and in each listener, so the dispatcher must
// hear of every node's destruction.
EventDispatcher::EventDispatcher() {
    Node::addObserver(this);
}

EventDispatcher::~EventDispatcher() {
    Node::removeObserver(this);
    // Listeners may outlive the dispatcher through other references. Detaching them clears m_node,
    // without which addListener() would refuse them later.
    removeAllListeners();
}

void EventDispatcher::addListener(EventListener* listener, Node* node) {
    // A listener that is already registered is refused even for a different node; to move it,
    // remove it first.
    if (!listener || !node || listener->m_node)
        return;
    listener->m_node = node;
    m_byNode[node].emplace_back(listener);
    ++m_listenerCount;
}

// Looks at the listeners' own switches only, not at whether the node is running or input is on.
bool EventDispatcher::hasTouchListener(const Node* node) const {
    const auto found = m_byNode.find(node);
    if (found == m_byNode.end())
        return false;
    return std::any_of(found->second.begin(), found->second.end(), [](const RefPtr<EventListener>& listener) {
        return listener->type() == EventListener::Type::Touch && listener->isEnabled();
    });
}

// Writes to the listener, so the caller must still hold a reference, and must take it out of
// m_byNode as well.
void EventDispatcher::detach(EventListener* listener) {
    listener->m_node = nullptr;
    --m_listenerCount;
}

void EventDispatcher::removeListener(EventListener* listener) {
    if (!listener || !listener->m_node)
        return;
    auto found = m_byNode.find(listener->m_node);
    if (found == m_byNode.end())
        return;
    std::vector<RefPtr<EventListener>>& list = found->second;
    auto at = std::find(list.begin(), list.end(), listener);
    if (at == list.end())
        return;
    // Detach before the list lets go: that may be the last reference.
    RefPtr<EventListener> keep(listener);
    detach(listener);
    list.erase(at);
    // No empty list stays behind, so an empty m_byNode means there are no listeners, which
    // collect() uses as a shortcut.
    if (list.empty())
        m_byNode.erase(found);
}

void EventDispatcher::removeListenersForNode(Node* node) {
    auto found = m_byNode.find(node);
    if (found == m_byNode.end())
        return;
    // The list leaves the map before anything is released. The references go when this returns, so
    // a destructor that calls back into the dispatcher finds the map settled.
    std::vector<RefPtr<EventListener>> list = std::move(found->second);
    m_byNode.erase(found);
    for (RefPtr<EventListener>& listener : list)
        detach(listener.get());
}

void EventDispatcher::removeAllListeners() {
    auto all = std::move(m_byNode);
    // A moved-from map is valid but its content is unspecified; this makes it empty for sure.
    m_byNode.clear();
    for (auto& [node, list] : all) {
        for (RefPtr<EventListener>& listener : list)
            detach(listener.get());
    }
}

void EventDispatcher::nodeDestroyed(Node* node) {
    // The node serves only as a lookup key here and is not dereferenced.
    removeListenersForNode(node);
}

// --- touches ---

EventDispatcher::ActiveTouch* EventDispatcher::findTouch(int id) {
    for (ActiveTouch& active : m_touches) {
        // A freed slot keeps its old id, so inUse has to be checked too.
        if (active.inUse && active.touch.id() == id)
            return &active;
    }
    return nullptr;
}

// Takes the first free slot and grows only when all are taken. With fingers 0 and 1 down and 0
// lifted, finger 2 gets the first slot.
EventDispatcher::ActiveTouch& EventDispatcher::startTouch(int id, Vec2 location) {
    ActiveTouch* slot = nullptr;
    for (ActiveTouch& active : m_touches) {
        if (!active.inUse) {
            slot = &active;
            break;
        }
    }
    // A deque keeps earlier slots in place, so a touch handed to a handler never moves.
    if (!slot)
        slot = &m_touches.emplace_back();
    slot->inUse = true;
    slot->touch = Touch(id, location);
    slot->claimers.clear();
    return *slot;
}

// The slot itself stays, for reuse and because a caller up the stack may still refer to it. A
// cleared inUse is how began() and followUp() learn that a handler dropped the touch.
void EventDispatcher::release(ActiveTouch& active) {
    active.inUse = false;
    active.claimers.clear();
}

void EventDispatcher::dropTouches() {
    for (ActiveTouch& active : m_touches)
        release(active);
}

void EventDispatcher::dispatchTouch(Node* root, TouchPhase phase, int id, Vec2 location) {
    if (phase == TouchPhase::Began) {
        // A touch that never ended (its end came while input was off) is stale now.
        if (ActiveTouch* stale = findTouch(id))
            release(*stale);
        if (!m_enabled || !root)
            return;
        ActiveTouch& active = startTouch(id, location);
        began(root, active);
        // Nobody claimed it, so the slot is freed now and later moves of this finger stop at the
        // lookup below.
        if (active.inUse && active.claimers.empty())
            release(active);
        return;
    }

    ActiveTouch* active = findTouch(id);
    if (!active)
        return;
    // With input off the touch still takes the new location, and an end or cancel still frees the
    // slot; only the handlers are skipped.
    active->touch.moveTo(location);
    if (m_enabled)
        followUp(*active, phase);
    // A handler may have dropped the touch and a nested dispatch given the slot to another finger;
    // the id check leaves that finger's touch alone.
    if (phase != TouchPhase::Moved && active->inUse && active->touch.id() == id)
        release(*active);
}

void EventDispatcher::began(Node* root, ActiveTouch& active) {
    Borrowed candidates(m_scratch);
    // Fixed before the first handler runs: a listener added during the pass is not asked about
    // this touch.
    collect(root, EventListener::Type::Touch, candidates.list());
    for (RefPtr<EventListener>& candidate : candidates.list()) {
        auto* listener = static_cast<EventListenerTouch*>(candidate.get());
        if (!isLive(*listener) || !listener->onTouchBegan)
            continue;
        bool claimed = listener->onTouchBegan(&active.touch);
        // The handler may have dropped every touch.
        if (!active.inUse)
            return;
        if (!claimed)
            continue;
        // If A on top claims without swallowing, B below claims and swallows, and C lies under
        // both, the claimers are A and B, and C is not asked.
        active.claimers.push_back(candidate);
        if (listener->isSwallowTouches())
            return;
    }
}

void EventDispatcher::followUp(ActiveTouch& active, TouchPhase phase) {
    Borrowed claimers(m_scratch);
    // Works on a copy because the loop erases from active.claimers, and a handler that drops the
    // touches clears it.
    claimers.list().assign(active.claimers.begin(), active.claimers.end());
    for (RefPtr<EventListener>& claimer : claimers.list()) {
        auto* listener = static_cast<EventListenerTouch*>(claimer.get());
        Node* node = listener->node();
        if (!node || !node->isRunning()) {
            // Its node is gone: the rest of this touch is dropped for it, quietly.
            std::erase(active.claimers, claimer);
            continue;
        }
        // Unlike a claimer whose node is gone, a disabled one stays on the list and hears the rest
        // of the touch if it is enabled again.
        if (!listener->isEnabled())
            continue;
        const std::function<void(Touch*)>& handler = phase == TouchPhase::Moved ? listener->onTouchMoved
                                                     : phase == TouchPhase::Ended
                                                         ? listener->onTouchEnded
                                                         : listener->onTouchCancelled;
        if (handler)
            handler(&active.touch);
        if (!active.inUse)
            return;
    }
}

// --- keys ---

void EventDispatcher::dispatchKey(Node* root, KeyCode code, bool pressed) {
    // Counted before any handler runs, so a handler of the first key pass already reads 1.
    ++m_keyPasses;
    // The switch is read once: a handler turning input off does not stop the rest of this pass.
    if (!m_enabled || !root)
        return;
    Borrowed candidates(m_scratch);
    collect(root, EventListener::Type::Key, candidates.list());
    for (RefPtr<EventListener>& candidate : candidates.list()) {
        auto* listener = static_cast<EventListenerKey*>(candidate.get());
        // Keys have no claiming: a handler cannot keep the key from listeners below except by
        // disabling or removing them, or by stopping their nodes.
        if (!isLive(*listener))
            continue;
        const std::function<void(KeyCode)>& handler =
            pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler)
            handler(code);
    }
}

// --- order ---

void EventDispatcher::collect(Node* root, EventListener::Type type, std::vector<RefPtr<EventListener>>& out) {
    // Filters by type only; being live is left to the callers, since handlers can change that
    // during the pass. m_order is no longer needed once this returns, so a nested pass may rebuild
    // it.
    out.clear();
    if (m_byNode.empty() || !root)
        return;
    // The drawing order itself, hidden nodes kept, so touch order cannot drift from what is drawn.
    m_order.build(root, DrawOrder::Hidden::Keep);
    // Walked backwards to get the top first: a parent P with children A and B is drawn P, A, B and
    // asked B, A, P. Listeners of one node keep the order they were added in.
    for (auto it = m_order.entries().rbegin(); it != m_order.entries().rend(); ++it) {
        auto found = m_byNode.find(it->node);
        if (found == m_byNode.end())
            continue;
        for (const RefPtr<EventListener>& listener : found->second) {
            if (listener->type() == type)
                out.push_back(listener);
        }
    }
}

} // namespace stage
