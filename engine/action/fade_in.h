#pragma once

#include "engine/action/fade_to.h"

namespace stage {

// Fades to full opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration) { return autoreleased(new FadeIn(duration)); }

protected:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

} // namespace stage
