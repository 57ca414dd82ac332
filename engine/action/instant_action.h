#pragma once

#include "engine/action/interval_action.h"

namespace stage {

// Does its work at once, in the step it is reached, and hands the whole step on.
class InstantAction : public IntervalAction {
public:
    void update(float t) final { execute(); }

protected:
    InstantAction() : IntervalAction(0.0f) {}
    virtual void execute() = 0;
};

} // namespace stage
