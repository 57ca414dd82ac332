/*
 * Starts all children together and gives the unfinished ones the same full dt, stopping each as
 * soon as it is done; the group ends in the step that leaves no child running.
 */
#include "engine/action/spawn.h"

#include <algorithm>

namespace stage {

Spawn* Spawn::create(std::initializer_list<Action*> actions) {
    return create(std::vector<Action*>(actions));
}

Spawn* Spawn::create(const std::vector<Action*>& actions) {
    return autoreleased(new Spawn(actions));
}

Spawn::Spawn(const std::vector<Action*>& actions) {
    for (Action* action : actions) {
        if (action) {
            m_actions.emplace_back(action);
            m_duration = std::max(m_duration, action->getDuration());
        }
    }
}

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    for (RefPtr<Action>& action : m_actions)
        action->startWithTarget(target);
}

float Spawn::step(float dt) {
    bool allDone = true;
    // The action that ends last leaves the least time over.
    float rest = dt;
    for (RefPtr<Action>& action : m_actions) {
        // A child done in an earlier step stays out of the minimum below; this relies on isDone()
        // staying true after stop().
        if (action->isDone())
            continue;
        float left = action->step(dt);
        if (!getTarget())
            return 0.0f;
        if (action->isDone()) {
            action->stop();
            // If two children end in this step with 0.3 and 0.1 s left, the group passes on 0.1.
            rest = std::min(rest, left);
        } else {
            allDone = false;
        }
    }
    if (!allDone)
        return 0.0f;
    setDone();
    return rest;
}

void Spawn::stop() {
    for (RefPtr<Action>& action : m_actions) {
        if (action->getTarget())
            action->stop();
    }
    Action::stop();
}

} // namespace stage
