/*
 * Plays the inner action m_times in a row by stopping and restarting it inside step();
 * startWithTarget() has to come first, as it sets the count to zero.
 */
#include "engine/action/repeat.h"

namespace stage {

Repeat* Repeat::create(Action* action, unsigned times) {
    if (!action)
        return nullptr;
    return autoreleased(new Repeat(action, times));
}

float Repeat::getDuration() const {
    return m_action->getDuration() * static_cast<float>(m_times);
}

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_count = 0;
    if (m_times > 0)
        m_action->startWithTarget(target);
}

float Repeat::step(float dt) {
    float rest = dt;
    while (m_count < m_times) {
        float left = m_action->step(rest);
        if (!getTarget() || !m_action->isDone())
            return 0.0f;
        m_action->stop();
        // Three runs of 0.5 s given 1.2 s at once leave 0.7, then 0.2, and the third run starts
        // with that 0.2.
        rest = left;
        if (++m_count < m_times)
            m_action->startWithTarget(getTarget());
    }
    setDone();
    return rest;
}

void Repeat::stop() {
    if (m_action->getTarget())
        m_action->stop();
    Action::stop();
}

} // namespace stage
