/*
 * Moves the node relative to a start point that is corrected on every update.
 */
#include "engine/action/move_by.h"

#include "engine/scene/node.h"

namespace stage {

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return autoreleased(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_start = target->getPosition();
    m_previous = m_start;
}

void MoveBy::update(float t) {
    Node* target = getTarget();
    // If something pushed the node 5 to the right since the last update, the start shifts by 5
    // too.
    m_start += target->getPosition() - m_previous;
    m_previous = m_start + m_delta * t;
    target->setPosition(m_previous);
}

} // namespace stage
