#pragma once

#include "engine/action/interval_action.h"

namespace stage {

// Turns by an angle in degrees (positive clockwise): -360 is one full turn counter-clockwise.
class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy(float duration, float deltaDegrees) : IntervalAction(duration), m_delta(deltaDegrees) {}

private:
    float m_start = 0.0f;
    float m_delta;
};

} // namespace stage
