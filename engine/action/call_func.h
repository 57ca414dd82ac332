#pragma once

#include "engine/action/instant_action.h"

#include <functional>

namespace stage {

// Calls back, with or without the node that runs it. The callback may do anything to the tree or
// to the node's actions, including removing the node.
class CallFunc : public InstantAction {
public:
    static CallFunc* create(std::function<void()> callback);
    static CallFunc* create(std::function<void(Node*)> callback);

protected:
    CallFunc(std::function<void()> callback, std::function<void(Node*)> withNode)
        : m_callback(std::move(callback)), m_withNode(std::move(withNode)) {}
    void execute() override;

private:
    std::function<void()> m_callback;
    std::function<void(Node*)> m_withNode;
};

} // namespace stage
