#pragma once

namespace stage {
class Scene;
} // namespace stage

// Builds the scene a screen leaves for. Called only when the screen leaves, so the new scene reads the
// globals as they stand by then.
using SceneFactory = stage::Scene* (*)();

// Replaces the running scene with a fade through black of `seconds` to `scene`.
void fadeTo(float seconds, stage::Scene* scene);
