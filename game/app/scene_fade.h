#pragma once

namespace stage {
class Action;
class Scene;
} // namespace stage

// Builds the scene a screen leaves for. Called only when the screen leaves, so the new scene reads the
// globals as they stand by then.
using SceneFactory = stage::Scene* (*)();

// Replaces the running scene with a fade through black of `seconds` to `scene`.
void fadeTo(float seconds, stage::Scene* scene);

// An instant action that builds a scene with `next` and fades to it: the end of a button's press.
stage::Action* fadeLater(float seconds, SceneFactory next);
