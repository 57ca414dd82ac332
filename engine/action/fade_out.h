#pragma once

#include "engine/action/fade_to.h"

namespace stage {

// Fades to fully transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration) {
        FadeOut* action = new FadeOut(duration);
        action->autorelease();
        return action;
    }

protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

} // namespace stage
