/*
 * Declares a wrapper that is an interval action itself, so it can go wherever one is expected,
 * even inside another Ease.
 */
#pragma once

#include "engine/action/interval_action.h"

namespace stage {

// Runs an interval action along an easing curve (see easing.h): same duration, reshaped progress.
class Ease : public IntervalAction {
public:
    using Curve = float (*)(float t, float parameter);

    // The rate is an exponent: at rate 2, halfway through the time, in() has covered 0.25 of the
    // way and out() about 0.71.
    static Ease* in(IntervalAction* action, float rate);
    static Ease* out(IntervalAction* action, float rate);
    static Ease* inOut(IntervalAction* action, float rate);
    static Ease* sineInOut(IntervalAction* action);
    static Ease* backIn(IntervalAction* action);
    static Ease* backOut(IntervalAction* action);
    static Ease* backInOut(IntervalAction* action);
    static Ease* bounceOut(IntervalAction* action);
    // The period is the length of one swing in progress units, so 0.3 fits a little over three
    // swings into the run. It is a divisor and must not be 0.
    static Ease* elasticIn(IntervalAction* action, float period = 0.3f);
    static Ease* elasticOut(IntervalAction* action, float period = 0.3f);
    static Ease* elasticInOut(IntervalAction* action, float period = 0.3f);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    // The action must not be null; make() checks that first. The duration is copied once, here.
    Ease(IntervalAction* action, Curve curve, float parameter)
        : IntervalAction(action->getDuration()), m_action(action), m_curve(curve), m_parameter(parameter) {}

private:
    static Ease* make(IntervalAction* action, Curve curve, float parameter);

    RefPtr<IntervalAction> m_action;
    // A bare function pointer carries no state, so m_parameter is the only setting a curve can
    // receive.
    Curve m_curve;
    float m_parameter;
};

} // namespace stage
