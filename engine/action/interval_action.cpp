/*
 * Turns elapsed time into progress for update() and reports the time left over.
 */
#include "engine/action/interval_action.h"

#include <algorithm>

namespace stage {

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.0;
}

float IntervalAction::step(float dt) {
    // Also avoids dividing by zero below.
    if (m_duration <= 0.0f) {
        update(1.0f);
        setDone();
        return dt;
    }
    m_elapsed += dt;
    if (m_elapsed >= m_duration) {
        update(1.0f);
        setDone();
        // With a duration of 1, 0.9 elapsed and a dt of 0.25, 0.15 is left over.
        return static_cast<float>(m_elapsed - m_duration);
    }
    update(static_cast<float>(std::clamp(m_elapsed / m_duration, 0.0, 1.0)));
    return 0.0f;
}

} // namespace stage
