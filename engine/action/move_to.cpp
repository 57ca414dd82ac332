#include "engine/action/move_to.h"

#include "engine/scene/node.h"

namespace stage {

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    m_delta = m_end - m_start;
}

// Lands exactly on the destination at the end; eased progress may overshoot 1 before that.
void MoveTo::update(float t) {
    getTarget()->setPosition(t == 1.0f ? m_end : m_start + m_delta * t);
}

} // namespace stage
