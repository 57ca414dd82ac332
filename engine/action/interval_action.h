#pragma once

#include "engine/action/action.h"

namespace stage {

// An action whose effect is a function of its progress t (0 to 1) over a fixed duration. Easing
// wraps these.
class IntervalAction : public Action {
public:
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    float getDuration() const override { return m_duration; }
    float getElapsed() const { return static_cast<float>(m_elapsed); }

    // Puts the target where the action is at progress t; t = 1 is the end state (eased t may leave
    // 0..1 for a moment).
    virtual void update(float t) = 0;

protected:
    explicit IntervalAction(float duration) : m_duration(duration > 0.0f ? duration : 0.0f) {}

private:
    float m_duration;
    // Double, so long waits built from many 1/60 steps end in the frame that crosses their duration.
    double m_elapsed = 0.0;
};

} // namespace stage
