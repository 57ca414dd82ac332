#pragma once

#include "engine/core/transition.h"

namespace stage {

// The new scene slides in from the right edge while the old one moves out to the left, slowing down
// towards the end. Input stays as it is.
class TransitionSlideInR : public Transition {
public:
    // Null when there is no scene to go to.
    static TransitionSlideInR* create(float duration, Scene* scene);

    // How far the new scene still is from its place, in design units (0 at the end).
    float inOffset() const;

    void draw(Renderer& renderer, DrawOrder& order) override;

private:
    TransitionSlideInR(float duration, Scene* scene);
};

} // namespace stage
