/*
 * Blends each colour channel on its own between the colour read at start and the end colour.
 */
#include "engine/action/tint_to.h"

#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

namespace stage {

namespace {

std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t) {
    float value = static_cast<float>(from) + (static_cast<float>(to) - from) * t;
    // Going from 200 to 100 at t = 0.25 gives 175; the clamp keeps a t outside 0 to 1 from
    // wrapping round in the byte.
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

TintTo* TintTo::create(float duration, Color3B color) {
    return autoreleased(new TintTo(duration, color));
}

void TintTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_start = target->getColor();
}

void TintTo::update(float t) {
    getTarget()->setColor(
        {mix(m_start.r, m_end.r, t), mix(m_start.g, m_end.g, t), mix(m_start.b, m_end.b, t)});
}

} // namespace stage
