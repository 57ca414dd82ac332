#include "engine/action/rotate_to.h"

#include "engine/scene/node.h"

#include <cmath>

namespace stage {

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    float turn = std::fmod(m_end - target->getRotation(), 360.0f);
    if (turn > 180.0f)
        turn -= 360.0f;
    else if (turn < -180.0f)
        turn += 360.0f;
    m_turn = turn;
}

// Counted back from the end, so the last step lands on the angle asked for (the start may differ
// from the node's old value by whole turns, which looks the same).
void RotateTo::update(float t) {
    getTarget()->setRotation(m_end - m_turn * (1.0f - t));
}

} // namespace stage
