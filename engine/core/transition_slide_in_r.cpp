/*
 * Places both scenes from a single offset that is recomputed from progress() at each draw, so no
 * position is stored between frames.
 */
#include "engine/core/transition_slide_in_r.h"

#include "engine/action/easing.h"
#include "engine/core/director.h"
#include "engine/scene/scene.h"

namespace stage {

TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* scene) {
    if (!scene)
        return nullptr;
    return autoreleased(new TransitionSlideInR(duration, scene));
}

// NOTE: out of line, as the base's scene handles need the whole Scene type.
TransitionSlideInR::TransitionSlideInR(float duration, Scene* scene) : Transition(duration, scene) {}

float TransitionSlideInR::inOffset() const {
    float width = Director::shared().winSize().width;
    return width * (1.0f - easing::out(progress(), 2.0f));
}

void TransitionSlideInR::draw(Renderer& renderer, DrawOrder& order) {
    float offset = inOffset();
    float width = Director::shared().winSize().width;
    // The old scene sits exactly one width left of the new one, so their edges meet: width 960 and
    // offset 240 put them at -720 and 240.
    if (Scene* out = outScene())
        order.draw(renderer, out, AffineTransform::translation(offset - width, 0.0f));
    order.draw(renderer, inScene(), AffineTransform::translation(offset, 0.0f));
}

} // namespace stage
