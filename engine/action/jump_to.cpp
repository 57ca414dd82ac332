/*
 * Sets absolute positions on JumpBy's path, so other moves of the node are overwritten.
 */
#include "engine/action/jump_to.h"

#include "engine/scene/node.h"

namespace stage {

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return autoreleased(new JumpTo(duration, position, height, jumps));
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Needs m_start from the base call; recomputed on each start.
    m_delta = m_end - m_start;
}

void JumpTo::update(float t) {
    getTarget()->setPosition(t == 1.0f ? m_end : m_start + offsetAt(t));
}

} // namespace stage
