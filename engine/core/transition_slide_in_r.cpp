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
    // From just past the visible area's right edge.
    float width = Director::shared().visibleSize().width;
    return width * (1.0f - easing::out(progress(), 2.0f));
}

void TransitionSlideInR::draw(Renderer& renderer, DrawOrder& order) {
    float offset = inOffset();
    const Director& director = Director::shared();
    float width = director.visibleSize().width;
    const AffineTransform view = director.viewTransform();
    if (Scene* out = outScene())
        order.draw(renderer, out, view * AffineTransform::translation(offset - width, 0.0f));
    order.draw(renderer, inScene(), view * AffineTransform::translation(offset, 0.0f));
}

} // namespace stage
