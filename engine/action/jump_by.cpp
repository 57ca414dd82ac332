#include "engine/action/jump_by.h"

#include "engine/scene/node.h"

#include <cmath>

namespace stage {

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    JumpBy* action = new JumpBy(duration, delta, height, jumps);
    action->autorelease();
    return action;
}

void JumpBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_start = target->getPosition();
}

void JumpBy::update(float t) {
    if (t == 1.0f) {
        getTarget()->setPosition(m_start + m_delta);
        return;
    }
    float phase = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    float lift = 4.0f * m_height * phase * (1.0f - phase);
    getTarget()->setPosition(m_start + m_delta * t + Vec2(0.0f, lift));
}

} // namespace stage
