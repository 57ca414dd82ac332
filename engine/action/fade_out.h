#pragma once

#include "engine/action/fade_to.h"

namespace stage {

// Fades to fully transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration) { return autoreleased(new FadeOut(duration)); }

protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

} // namespace stage
