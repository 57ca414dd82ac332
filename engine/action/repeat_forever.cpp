#include "engine/action/repeat_forever.h"

namespace stage {

RepeatForever* RepeatForever::create(Action* action) {
    if (!action)
        return nullptr;
    return autoreleased(new RepeatForever(action));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_action->startWithTarget(target);
}

float RepeatForever::step(float dt) {
    float rest = dt;
    while (true) {
        float left = m_action->step(rest);
        if (!getTarget() || !m_action->isDone())
            return 0.0f;
        m_action->stop();
        m_action->startWithTarget(getTarget());
        // NOTE: without this a run that takes no time would loop forever inside one frame.
        if (m_instant || left <= 0.0f)
            return 0.0f;
        rest = left;
    }
}

void RepeatForever::stop() {
    if (m_action->getTarget())
        m_action->stop();
    Action::stop();
}

} // namespace stage
