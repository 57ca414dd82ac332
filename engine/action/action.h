#pragma once

#include "engine/base/ref.h"

#include <cstdint>
#include <limits>

namespace stage {

class Node;

// Something a node does over time. Actions are built by small factories (MoveTo::create(...)), run
// with node->runAction(...) and stepped by the ActionManager. An action runs on one node at a time.
class Action : public Ref {
public:
    static constexpr float kForever = std::numeric_limits<float>::infinity();

    // Binds to the node and resets to the beginning; running it again restarts it.
    virtual void startWithTarget(Node* target);
    // Advances by dt and returns the part of dt left over when the action finishes in this step
    // (0 while it keeps running). Sequences hand that rest on to their next action.
    virtual float step(float dt) = 0;
    // Called once when the action finishes or is stopped; the target is forgotten.
    virtual void stop();
    bool isDone() const { return m_done; }

    // Total time in seconds; kForever for actions that never end.
    virtual float getDuration() const = 0;

    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;
    void setDone() { m_done = true; }

private:
    friend class ActionManager;

    Node* m_target = nullptr;
    int m_tag = -1;
    bool m_done = false;
    // Which ActionManager update added it: actions started during an update wait for the next one.
    std::uint64_t m_addedInUpdate = 0;
};

} // namespace stage
