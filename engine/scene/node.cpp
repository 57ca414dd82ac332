/*
 * Holds a tree of nodes in which parents own their children and children point back without
 * owning. Removing a child may leave a null slot and adding one may leave the tail unsorted;
 * settleChildren closes the gaps and sorts before the order is relied on. Setters of geometry only
 * mark the local transform stale, and it is worked out at the next read. Entering and leaving the
 * running scene spread from a node down to its children, resuming or pausing each node's actions
 * and timers and telling the observers on the way.
 */
#include "engine/scene/node.h"

#include "engine/action/action.h"
#include "engine/action/action_manager.h"
#include "engine/core/scheduler.h"
#include "engine/scene/internal/node_observer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace stage {

namespace {

// One counter serves all parents, so a node added or moved later has the larger number wherever it
// was before.
std::uint64_t nextOrderOfArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// The notification loops walk this list directly, so an observer must not add or remove observers
// from inside its callbacks.
std::vector<NodeObserver*>& observers() {
    // NOTE: made before any engine (an engine's dispatcher registers here), so it goes after them all.
    static std::vector<NodeObserver*> list;
    return list;
}

} // namespace

Node* Node::create() {
    return autoreleased(new Node());
}

Node::Node() {
    ++s_live;
}

Node::~Node() {
    --s_live;
    // Derived parts are already destroyed here, so an observer gets little more than the node's
    // identity.
    for (NodeObserver* observer : observers())
        observer->nodeDestroyed(this);
    if (m_usedActions)
        ActionManager::shared().removeAllActionsFromTarget(this);
    if (m_usedScheduler)
        Scheduler::shared().unscheduleAllForTarget(this);
    // A child that someone else still references outlives its parent and must not keep a dangling
    // pointer to it. Null slots are those vacateSlot left.
    for (RefPtr<Node>& child : m_children) {
        if (child)
            child->m_parent = nullptr;
    }
}

void Node::addObserver(NodeObserver* observer) {
    if (observer && std::find(observers().begin(), observers().end(), observer) == observers().end())
        observers().push_back(observer);
}

void Node::removeObserver(NodeObserver* observer) {
    std::erase(observers(), observer);
}

std::string Node::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // __cxa_demangle returns malloc'd memory, which the caller frees; after a failure the pointer
    // is null and free does nothing.
    std::free(demangled);
    // Keep the last component of a qualified name ("stage::Sprite" -> "Sprite").
    std::size_t depth = 0;
    // Separators inside template arguments are passed over: for "a::Box<b::Item>" start becomes 3
    // at the first "::", the second lies at depth 1, and the result is "Box<b::Item>".
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        char c = name[i];
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if (depth == 0 && c == ':' && name[i + 1] == ':')
            start = i + 2;
    }
    return name.substr(start);
}

// --- geometry ---

void Node::setPosition(Vec2 position) {
    m_position = position;
    m_transformDirty = true;
}

void Node::setAnchorPoint(Vec2 anchor) {
    m_anchor = anchor;
    m_transformDirty = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchorForPosition = ignore;
    m_transformDirty = true;
}

void Node::setScale(float scaleX, float scaleY) {
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    m_transformDirty = true;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    m_transformDirty = true;
}

void Node::setContentSize(Size size) {
    m_contentSize = size;
    m_transformDirty = true;
}

const AffineTransform& Node::nodeToParentTransform() const {
    if (!m_transformDirty)
        return m_transform;
    // parent = origin + R * S * (p - anchor), with origin the anchor's place in the parent.
    float cs = 1.0f;
    float sn = 0.0f;
    if (m_rotation != 0.0f) {
        float radians = degreesToRadians(m_rotation);
        cs = std::cos(radians);
        sn = std::sin(radians);
    }
    // Positive angles turn clockwise with y up: at 90 degrees and scale 1, a = 0, b = -1, c = 1, d
    // = 0, so (1, 0) goes to (0, -1).
    AffineTransform t;
    t.a = cs * m_scaleX;
    t.b = -sn * m_scaleX;
    t.c = sn * m_scaleY;
    t.d = cs * m_scaleY;
    Vec2 anchor = getAnchorPointInPoints();
    // When the anchor is ignored, the position places the unscaled lower-left corner, yet scaling
    // still happens about the anchor. With position (10, 10) and anchor (50, 25) the origin is
    // (60, 35): tx is 10 at scale 1 and -40 at scale 2.
    Vec2 origin = m_ignoreAnchorForPosition ? m_position + anchor : m_position;
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    m_transform = t;
    m_transformDirty = false;
    return m_transform;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through the node's own transform
    // first and the root's last. Only the local transforms are cached; the product is made anew on
    // each call.
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect({0.0f, 0.0f, m_contentSize.width, m_contentSize.height});
}

// --- tree ---

void Node::setLocalZOrder(int z) {
    if (z == m_localZOrder)
        return;
    m_localZOrder = z;
    if (!m_parent)
        return;
    Node* parent = m_parent;
    // Vacating the slot drops the parent's reference, which may be the last one; this keeps the
    // node alive until it is appended again. It never leaves the parent, so there is no exit or
    // enter and its actions run on. The fresh arrival number puts it after siblings of equal z.
    RefPtr<Node> keep(this);
    parent->vacateSlot(this);
    m_orderOfArrival = nextOrderOfArrival();
    parent->appendChild(this);
}

void Node::appendChild(Node* child) {
    // Arrival numbers only grow, so a newcomer whose z is not below the last child's stays in order.
    const bool inOrder = m_sortedChildren == m_children.size() &&
                         (m_children.empty() ||
                          (m_children.back() && m_children.back()->m_localZOrder <= child->m_localZOrder));
    // vacateSlot finds the child by this index, so it must match the slot whenever the list
    // changes.
    child->m_indexInParent = m_children.size();
    m_children.emplace_back(child);
    if (inOrder)
        m_sortedChildren = m_children.size();
}

// Leaves a null in the middle instead of shifting the later children, so their indices stay right
// and removal needs no search. The caller must hold its own reference to the child, as the list's
// is dropped here.
void Node::vacateSlot(Node* child) {
    const std::size_t at = child->m_indexInParent;
    if (at + 1 < m_children.size()) {
        m_children[at].reset();
        ++m_childHoles;
        return;
    }
    // The last slot goes at once, and the holes before it with it.
    m_children.pop_back();
    // Keeps the last slot from ever being a hole: removing C from [A, null, C] pops C and the
    // null, leaving [A] and no holes.
    while (!m_children.empty() && !m_children.back()) {
        m_children.pop_back();
        --m_childHoles;
    }
    m_sortedChildren = std::min(m_sortedChildren, m_children.size());
}

// Reorders the list even though it is const, so iterators and indices into the children do not
// survive a call that has work to do.
void Node::settleChildren() const {
    if (m_childHoles == 0 && m_sortedChildren == m_children.size())
        return;
    if (m_childHoles > 0) {
        std::size_t kept = 0;
        // Closing gaps keeps the relative order, so the survivors of the sorted front part are
        // still sorted; their number is the new sorted count. [A, null, C, D] with 3 sorted slots
        // becomes [A, C, D] with 2.
        std::size_t keptSorted = 0;
        for (std::size_t i = 0; i < m_children.size(); ++i) {
            if (!m_children[i])
                continue;
            if (i < m_sortedChildren)
                ++keptSorted;
            if (kept != i)
                m_children[kept] = std::move(m_children[i]);
            ++kept;
        }
        m_children.resize(kept);
        m_sortedChildren = keptSorted;
        m_childHoles = 0;
    }
    if (m_sortedChildren < m_children.size()) {
        // The newcomers are sorted by keys copied out of them (no node is touched per comparison),
        // then merged behind the settled ones; arrivals only grow, so equal z keep their order.
        struct Key {
            int z;
            std::uint64_t arrival;
            RefPtr<Node> node;
        };
        // With settled z values 0, 0, 5 and newcomers 5, 2, the newcomers sort to 2, 5 and the
        // merge gives 0, 0, 2, 5, 5, the older 5 first.
        std::vector<Key> keys;
        keys.reserve(m_children.size() - m_sortedChildren);
        for (std::size_t i = m_sortedChildren; i < m_children.size(); ++i) {
            const Node* child = m_children[i].get();
            keys.push_back({child->m_localZOrder, child->m_orderOfArrival, std::move(m_children[i])});
        }
        std::sort(keys.begin(), keys.end(), [](const Key& l, const Key& r) {
            return l.z < r.z || (l.z == r.z && l.arrival < r.arrival);
        });
        for (std::size_t i = 0; i < keys.size(); ++i)
            m_children[m_sortedChildren + i] = std::move(keys[i].node);
        auto before = [](const RefPtr<Node>& l, const RefPtr<Node>& r) {
            return l->m_localZOrder < r->m_localZOrder ||
                   (l->m_localZOrder == r->m_localZOrder && l->m_orderOfArrival < r->m_orderOfArrival);
        };
        const auto newcomers = m_children.begin() + static_cast<std::ptrdiff_t>(m_sortedChildren);
        std::inplace_merge(m_children.begin(), newcomers, m_children.end(), before);
        m_sortedChildren = m_children.size();
    }
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->m_indexInParent = i;
}

// The copy holds a reference to each child, so callers can run callbacks that change the real
// list. A copied child may have been moved elsewhere meanwhile, hence the m_parent checks in
// onEnter and onExit.
std::vector<RefPtr<Node>> Node::settledChildrenCopy() const {
    // A leaf (most removed nodes) answers from the list's own two pointers.
    if (m_children.empty())
        return {};
    settleChildren();
    return m_children;
}

// A child that already has a parent is refused without notice: it has to be removed there first.
void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child == this || child->m_parent)
        return;
    child->m_localZOrder = localZOrder;
    child->m_tag = tag;
    child->m_orderOfArrival = nextOrderOfArrival();
    child->m_parent = this;
    appendChild(child);
    // Comes last, so onEnter finds the child fully attached and may even remove it. Under a parent
    // that is not running, the child waits for the parent's onEnter.
    if (m_running && !child->m_running)
        child->onEnter();
}

Node* Node::getChildByTag(int tag) const {
    for (const RefPtr<Node>& child : getChildren()) {
        if (child->m_tag == tag)
            return child.get();
    }
    return nullptr;
}

void Node::detachChild(Node* child, bool cleanupChild) {
    // The pool takes over the parent's reference: the child outlives this frame's remaining code.
    child->retain();
    child->autorelease();
    if (child->m_running)
        child->onExit();
    // Without cleanup the actions and timers are only paused by onExit, and resume when the node
    // is added to a running parent again.
    if (cleanupChild)
        child->cleanup();
    // onExit may have removed the child already (a callback removing siblings).
    if (child->m_parent == this) {
        child->m_parent = nullptr;
        vacateSlot(child);
    }
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->m_parent != this)
        return;
    detachChild(child, cleanupChild);
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    removeChild(getChildByTag(tag), cleanupChild);
}

void Node::removeFromParentAndCleanup(bool cleanupNode) {
    if (m_parent)
        m_parent->removeChild(this, cleanupNode);
}

void Node::removeAllChildrenWithCleanup(bool cleanupChildren) {
    // From the top of the drawing order down; each removal takes the last slot, so the whole costs
    // one pass (a callback adding children may need the order settled again).
    while (getChildrenCount() > 0) {
        // With an unsorted tail the last slot need not be the topmost child.
        if (m_sortedChildren < m_children.size())
            settleChildren();
        detachChild(m_children.back().get(), cleanupChildren);
    }
}

// --- running state ---

void Node::onEnter() {
    // Set before any callback runs, so a child added by one is entered by addChild at once; the
    // loop below then skips it because it is already running.
    m_running = true;
    resume();
    for (NodeObserver* observer : observers())
        observer->nodeEntered(this);
    // A copy: an entering child may add or remove siblings.
    std::vector<RefPtr<Node>> children = settledChildrenCopy();
    for (RefPtr<Node>& child : children) {
        // A child's onEnter may take this node out of the scene again; the remaining children are
        // then not entered.
        if (child->m_parent == this && m_running && !child->m_running)
            child->onEnter();
    }
}

void Node::onExit() {
    m_running = false;
    pause();
    for (NodeObserver* observer : observers())
        observer->nodeExited(this);
    std::vector<RefPtr<Node>> children = settledChildrenCopy();
    for (RefPtr<Node>& child : children) {
        if (child->m_parent == this && !m_running && child->m_running)
            child->onExit();
    }
}

// Reaches the whole subtree but detaches nothing: the children stay in place with their actions
// and timers gone.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<RefPtr<Node>> children = settledChildrenCopy();
    for (RefPtr<Node>& child : children)
        child->cleanup();
}

void Node::pause() {
    // Remembered even if no action or timer exists yet: those added later are handed this state.
    // Children are not paused with the node.
    m_paused = true;
    if (m_usedActions)
        ActionManager::shared().pauseTarget(this);
    if (m_usedScheduler)
        Scheduler::shared().pauseTarget(this);
}

void Node::resume() {
    // onEnter comes through here, so a pause set by hand before the node enters does not last.
    m_paused = false;
    if (m_usedActions)
        ActionManager::shared().resumeTarget(this);
    if (m_usedScheduler)
        Scheduler::shared().resumeTarget(this);
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action)
        return nullptr;
    // Set on first use; nodes that never run an action skip the shared manager when they pause,
    // resume, stop or die. m_usedScheduler does the same for timers.
    m_usedActions = true;
    ActionManager::shared().addAction(action, this, m_paused);
    return action;
}

void Node::stopAllActions() {
    if (m_usedActions)
        ActionManager::shared().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action running on another node is left alone.
    if (m_usedActions && action && action->getTarget() == this)
        ActionManager::shared().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (m_usedActions)
        ActionManager::shared().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return m_usedActions ? ActionManager::shared().getActionByTag(tag, this) : nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
    return m_usedActions ? ActionManager::shared().getNumberOfRunningActionsInTarget(this) : 0;
}

// --- scheduling ---

void Node::scheduleUpdate(int priority) {
    m_usedScheduler = true;
    Scheduler::shared().scheduleUpdate(this, priority, m_paused);
}

void Node::unscheduleUpdate() {
    if (m_usedScheduler)
        Scheduler::shared().unscheduleUpdate(this);
}

void Node::schedule(TimerCallback callback, std::string_view key, float interval, unsigned repeat,
                    float delay) {
    m_usedScheduler = true;
    // The timer is registered under this node and the key together, the same pair unschedule and
    // isScheduled look it up by.
    Scheduler::shared().schedule(std::move(callback), this, key, interval, repeat, delay, m_paused);
}

void Node::scheduleOnce(TimerCallback callback, float delay, std::string_view key) {
    m_usedScheduler = true;
    Scheduler::shared().scheduleOnce(std::move(callback), this, key, delay, m_paused);
}

void Node::unschedule(std::string_view key) {
    if (m_usedScheduler)
        Scheduler::shared().unschedule(key, this);
}

bool Node::isScheduled(std::string_view key) const {
    return m_usedScheduler && Scheduler::shared().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (m_usedScheduler)
        Scheduler::shared().unscheduleAllForTarget(this);
}

} // namespace stage
