#include "engine/core/transition_fade.h"

#include "engine/base/design_size.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

#include <cmath>

namespace stage {

TransitionFade* TransitionFade::create(float duration, Scene* scene, Color3B color) {
    if (!scene)
        return nullptr;
    return autoreleased(new TransitionFade(duration, scene, color));
}

TransitionFade::TransitionFade(float duration, Scene* scene, Color3B color)
    : Transition(duration, scene), m_color(color) {}

void TransitionFade::onStart() {
    EventDispatcher::shared().setEnabled(false);
}

// Screens switch input off before they leave and rely on the fade's end to switch it on again.
void TransitionFade::onFinish() {
    EventDispatcher::shared().setEnabled(true);
}

void TransitionFade::draw(Renderer& renderer, DrawOrder& order) {
    float t = progress();
    Node* shown = t < 0.5f ? static_cast<Node*>(outScene()) : static_cast<Node*>(inScene());
    const Director& director = Director::shared();
    if (shown)
        order.draw(renderer, shown, director.viewTransform());

    // Covering colour: opaque at the middle, clear at both ends.
    float cover = t < 0.5f ? t * 2.0f : (1.0f - t) * 2.0f;
    auto alpha = static_cast<std::uint8_t>(std::lround(cover * 255.0f));
    if (alpha == 0)
        return;
    auto premultiply = [alpha](std::uint8_t channel) {
        return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
    };
    Color4B colour(premultiply(m_color.r), premultiply(m_color.g), premultiply(m_color.b), alpha);
    // The whole frame, in the frame's own space.
    Size size = director.visibleSize();
    const Vertex quad[4] = {{{0.0f, 0.0f}, 0.0f, 1.0f, colour},
                            {{size.width, 0.0f}, 1.0f, 1.0f, colour},
                            {{0.0f, size.height}, 0.0f, 0.0f, colour},
                            {{size.width, size.height}, 1.0f, 0.0f, colour}};
    renderer.drawQuad(nullptr, quad, BlendFunc::premultiplied());
}

} // namespace stage
