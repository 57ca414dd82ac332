#pragma once

#include "engine/action/action.h"

namespace stage {

// Runs an action again and again until stopped. Left-over time carries into the next run, so the
// cycle does not drift; a run that takes no time happens once per frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* action);

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    float getDuration() const override { return kForever; }

protected:
    explicit RepeatForever(Action* action) : m_action(action), m_instant(action->getDuration() <= 0.0f) {}

private:
    RefPtr<Action> m_action;
    bool m_instant;
};

} // namespace stage
