#pragma once

#include "engine/action/interval_action.h"

namespace stage {

// Turns to an angle the short way round (at most half a turn) and ends exactly on that angle.
class RotateTo : public IntervalAction {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo(float duration, float degrees) : IntervalAction(duration), m_end(degrees) {}

private:
    float m_end;
    float m_turn = 0.0f;
};

} // namespace stage
