#pragma once

#include "engine/action/action.h"

namespace stage {

// Runs an action a number of times in a row, carrying left-over time from one run into the next.
class Repeat : public Action {
public:
    static Repeat* create(Action* action, unsigned times);

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    float getDuration() const override;

protected:
    Repeat(Action* action, unsigned times) : m_action(action), m_times(times) {}

private:
    RefPtr<Action> m_action;
    unsigned m_times;
    unsigned m_count = 0;
};

} // namespace stage
