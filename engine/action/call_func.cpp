#include "engine/action/call_func.h"

#include "engine/scene/node.h"

namespace stage {

CallFunc* CallFunc::create(std::function<void()> callback) {
    return autoreleased(new CallFunc(std::move(callback), nullptr));
}

CallFunc* CallFunc::create(std::function<void(Node*)> callback) {
    return autoreleased(new CallFunc(nullptr, std::move(callback)));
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
