#pragma once

#include "engine/base/math.h"
#include "engine/core/transition.h"

namespace stage {

// The old scene fades into a colour (black unless told otherwise) over the first half, the new one
// fades out of it over the second. All input is off from the start to the end.
class TransitionFade : public Transition {
public:
    // Null when there is no scene to go to.
    static TransitionFade* create(float duration, Scene* scene, Color3B color = Color3B::black());

    Color3B color() const { return m_color; }

    void draw(Renderer& renderer, DrawOrder& order) override;

protected:
    void onStart() override;
    void onFinish() override;

private:
    TransitionFade(float duration, Scene* scene, Color3B color);

    Color3B m_color;
};

} // namespace stage
