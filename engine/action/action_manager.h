#pragma once

#include "engine/base/ref.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

namespace stage {

class Action;
class Node;

// Steps the running actions of every node, node by node in the order they first ran an action.
// Nodes are not retained: a node that dies drops its actions. Paused nodes (not in a running scene)
// hold their actions. Safe against anything a callback does: stopping actions, removing nodes,
// starting actions (those start stepping in the next update).
class ActionManager {
public:
    static ActionManager& shared();

    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // Actions running now on every node, kept as a count.
    std::size_t runningCount() const { return m_running; }

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every unpaused action by dt; actions that end are removed in this same update. Emptied
    // slots are tidied away at its end, so removals anywhere cost no more than marking.
    void update(float dt);

private:
    // The actions of one node. Most nodes run one or two: those sit inline, which saves a memory
    // hop per node when thousands of nodes are stepped.
    class Slots {
    public:
        std::size_t size() const { return m_size; }
        bool empty() const { return m_size == 0; }
        RefPtr<Action>& operator[](std::size_t i) { return i < kInline ? m_inline[i] : m_more[i - kInline]; }
        const RefPtr<Action>& operator[](std::size_t i) const {
            return i < kInline ? m_inline[i] : m_more[i - kInline];
        }
        void push(Action* action);
        // Closes the gaps left by removed actions, keeping the order.
        void removeEmpty();

    private:
        static constexpr std::size_t kInline = 2;
        RefPtr<Action> m_inline[kInline];
        std::vector<RefPtr<Action>> m_more;
        std::size_t m_size = 0;
    };

    struct Element {
        Node* target = nullptr;
        Slots actions;
        std::size_t live = 0;
        bool paused = false;
        bool hasHoles = false;
    };

    Element* find(const Node* target) const;
    void removeAt(Element& element, std::size_t index);
    void compact();

    std::unordered_map<const Node*, Element*> m_byTarget;
    // Elements live in the pool (stable addresses, neighbours in memory); m_order is the stepping order.
    std::deque<Element> m_pool;
    std::vector<Element*> m_order;
    std::vector<Element*> m_spare;
    std::size_t m_running = 0;
    std::uint64_t m_updateSerial = 1;
    bool m_updating = false;
    bool m_needsCompact = false;
};

} // namespace stage
