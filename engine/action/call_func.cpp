#include "engine/action/call_func.h"

#include "engine/scene/node.h"

namespace stage {

CallFunc* CallFunc::create(std::function<void()> callback) {
    CallFunc* action = new CallFunc(std::move(callback), nullptr);
    action->autorelease();
    return action;
}

CallFunc* CallFunc::create(std::function<void(Node*)> callback) {
    CallFunc* action = new CallFunc(nullptr, std::move(callback));
    action->autorelease();
    return action;
}

void CallFunc::execute() {
    // Keeps the node alive through a callback that removes it.
    RefPtr<Node> node(getTarget());
    RefPtr<CallFunc> self(this);
    if (m_callback)
        m_callback();
    else if (m_withNode)
        m_withNode(node.get());
}

} // namespace stage
