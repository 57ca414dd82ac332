/*
 * Sets the start angle plus a share of the delta on each update instead of adding small turns, so
 * rounding errors do not pile up.
 */
#include "engine/action/rotate_by.h"

#include "engine/scene/node.h"

namespace stage {

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    return autoreleased(new RotateBy(duration, deltaDegrees));
}

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    getTarget()->setRotation(m_start + m_delta * t);
}

} // namespace stage
