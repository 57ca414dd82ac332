/*
 * Walks through the list with m_current: step() stops the action there when it is done, starts the
 * next and hands it the time left, so several actions can finish in one step.
 */
#include "engine/action/sequence.h"

namespace stage {

Sequence* Sequence::create(std::initializer_list<Action*> actions) {
    return create(std::vector<Action*>(actions));
}

Sequence* Sequence::create(const std::vector<Action*>& actions) {
    return autoreleased(new Sequence(actions));
}

Sequence::Sequence(const std::vector<Action*>& actions) {
    for (Action* action : actions) {
        if (action) {
            m_actions.emplace_back(action);
            // Added up once, so a child's duration has to be final before it goes into a sequence.
            m_duration += action->getDuration();
        }
    }
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_current = 0;
    if (!m_actions.empty())
        m_actions[0]->startWithTarget(target);
}

float Sequence::step(float dt) {
    float rest = dt;
    while (m_current < m_actions.size()) {
        Action* action = m_actions[m_current].get();
        float left = action->step(rest);
        // A callback may have stopped this sequence (its node's actions stopped or the node removed).
        if (!getTarget() || !action->isDone())
            return 0.0f;
        action->stop();
        rest = left;
        if (++m_current < m_actions.size())
            m_actions[m_current]->startWithTarget(getTarget());
    }
    // An empty sequence gets here at once and returns the whole dt.
    setDone();
    return rest;
}

void Sequence::stop() {
    // After the last action m_current equals the size, so the bounds test comes first.
    if (m_current < m_actions.size() && m_actions[m_current]->getTarget())
        m_actions[m_current]->stop();
    Action::stop();
}

} // namespace stage
