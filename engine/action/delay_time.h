#pragma once

#include "engine/action/interval_action.h"

namespace stage {

// Waits; in a sequence it delays what follows.
class DelayTime : public IntervalAction {
public:
    static DelayTime* create(float duration);
    void update(float t) override {}

protected:
    explicit DelayTime(float duration) : IntervalAction(duration) {}
};

} // namespace stage
