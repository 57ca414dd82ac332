#include "engine/core/transition.h"

#include "engine/scene/scene.h"

#include <algorithm>

namespace stage {

namespace {
// Frames of 1/60 s add up to a hair under the whole duration in floating point.
constexpr double kTimeSlack = 1e-6;
} // namespace

Transition::Transition(float duration, Scene* incoming)
    : m_in(incoming), m_duration(std::max(0.0f, duration)) {}

float Transition::progress() const {
    if (m_finished || m_duration <= 0.0f)
        return 1.0f;
    return static_cast<float>(std::min(1.0, m_elapsed / m_duration));
}

void Transition::start(Scene* outgoing) {
    if (m_started)
        return;
    m_started = true;
    m_out = outgoing;
    onStart();
}

bool Transition::step(float dt) {
    if (m_finished)
        return true;
    m_elapsed += dt;
    return m_elapsed + kTimeSlack >= m_duration;
}

void Transition::finish() {
    if (m_finished)
        return;
    m_finished = true;
    onFinish();
    m_out = nullptr;
}

} // namespace stage
