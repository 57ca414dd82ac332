/*
 * Turns the factors into absolute end scales at each start, once ScaleTo has read the start
 * values; ScaleTo::update() does the rest.
 */
#include "engine/action/scale_by.h"

namespace stage {

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

} // namespace stage
