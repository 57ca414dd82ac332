/*
 * Adds a hopping offset to a start point that follows the node's other moves.
 */
#include "engine/action/jump_by.h"

#include "engine/scene/node.h"

#include <cmath>

namespace stage {

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return autoreleased(new JumpBy(duration, delta, height, jumps));
}

void JumpBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_start = target->getPosition();
    m_previous = m_start;
}

Vec2 JumpBy::offsetAt(float t) const {
    if (t == 1.0f)
        return m_delta;
    float phase = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    // Peaks at exactly m_height when phase is 0.5; with two jumps that is at t = 0.25 and t =
    // 0.75.
    float lift = 4.0f * m_height * phase * (1.0f - phase);
    return m_delta * t + Vec2(0.0f, lift);
}

void JumpBy::update(float t) {
    Node* target = getTarget();
    // Whatever moved the node since the last update shifts the whole path.
    m_start += target->getPosition() - m_previous;
    m_previous = m_start + offsetAt(t);
    target->setPosition(m_previous);
}

} // namespace stage
