#pragma once

#include "engine/base/math.h"

#include <string>

namespace stage {
class Label;
class Node;
class ParticleSystem;
} // namespace stage

// What the three arcade games show alike: the "Tap" hints, the "Speed Up" banner and the break-up
// burst (the best-score celebration is app/celebration, a button's press app/press). Where the games
// differ (places, z-orders, outline colours, timings) the caller says.

// A "Tap" hint (size 45, blue outline, invisible at first) added to `layer` at `at`: after 1 s it fades
// in over 1 s, pulses four times (1.1 and back, 0.5 s each way) and fades out over 1 s.
stage::Label* addTapHint(stage::Node* layer, stage::Vec2 at, int z);

// The "Speed Up" banner (Pacifico size 60, outline width 3 in `outline`) at (384, 600), hidden at
// scale 0, added to `layer`.
stage::Label* addSpeedUpLabel(stage::Node* layer, stage::Color4B outline, int z = 0);

struct SpeedUpTiming {
    // Grows to scale 1 with back-out easing, stays, shrinks to 0 with back-in easing.
    float grow;
    float hold;
    float shrink;
};
void showSpeedUp(stage::Node* banner, const SpeedUpTiming& timing);

// The burst where a ball or dot breaks: "Fruit_CuttingNew.plist" at `at`, z-order `z`, drawn with the
// picture `textureImage`. NOTE: the picture is held by a sprite far off screen, which owns the texture
// the particles draw with.
stage::ParticleSystem* addBurst(stage::Node* layer, const std::string& textureImage, stage::Vec2 at, int z);
