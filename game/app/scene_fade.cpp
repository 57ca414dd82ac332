/*
 * Hands the director a fade transition that wraps the incoming scene.
 */
#include "app/scene_fade.h"

#include "engine/core/director.h"
#include "engine/core/transition_fade.h"

void fadeTo(float seconds, stage::Scene* scene) {
    stage::Director::shared().replaceScene(stage::TransitionFade::create(seconds, scene));
}
