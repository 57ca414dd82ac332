/*
 * Blends from the opacity read at the start to the end value, so a restart fades from whatever the
 * node has by then.
 */
#include "engine/action/fade_to.h"

#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

namespace stage {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float t) {
    float value = static_cast<float>(m_start) + (static_cast<float>(m_end) - m_start) * t;
    // Eased progress can overshoot; unclamped, 280 would wrap to 24 in eight bits.
    getTarget()->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

} // namespace stage
