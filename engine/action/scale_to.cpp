/*
 * Moves both axes in a straight line from the scales read at start to the end scales.
 */
#include "engine/action/scale_to.h"

#include "engine/scene/node.h"

namespace stage {

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    // Set directly, since start + (end - start) can miss the end by a rounding error.
    if (t == 1.0f) {
        getTarget()->setScale(m_endX, m_endY);
        return;
    }
    getTarget()->setScale(m_startX + (m_endX - m_startX) * t, m_startY + (m_endY - m_startY) * t);
}

} // namespace stage
