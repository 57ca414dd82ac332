#pragma once

#include "engine/base/ref.h"

#include <cstddef>
#include <cstdint>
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
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every unpaused action by dt; actions that end are removed in this same update.
    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;
        std::vector<RefPtr<Action>> actions;
        std::size_t live = 0;
        bool paused = false;
        bool hasHoles = false;
    };

    Element* find(const Node* target) const;
    void removeAt(Element& element, std::size_t index);
    void compact();

    std::unordered_map<const Node*, Element*> m_byTarget;
    std::vector<Element*> m_order;
    std::vector<Element*> m_spare;
    std::uint64_t m_updateSerial = 1;
    bool m_updating = false;
    bool m_needsCompact = false;
};

} // namespace stage
