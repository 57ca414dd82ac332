#pragma once

#include "engine/base/math.h"

#include <array>

namespace stage {
class Node;
class ParticleSystem;
} // namespace stage

// Where the four celebration sparkles go, sparkle 1 first.
inline constexpr std::array<stage::Vec2, 4> kSparklePlaces = {
    {{383.0f, 817.0f}, {156.0f, 499.0f}, {632.0f, 431.0f}, {375.0f, 236.0f}}};

// The four-sparkle celebration of a best score or a won puzzle level: sparkles "sparkel1.plist"..
// "sparkel4.plist" added to `parent` at z-order `z` at the four places, stopped at once; sparkle k
// bursts with its sound "Sparkle k.mp3" after lead + k x cadence seconds. They are kept in `sparkles`
// (one left there from an earlier call is removed first).
void fireCelebrationSparkles(stage::Node* parent, std::array<stage::ParticleSystem*, 4>& sparkles, float lead,
                             float cadence, int z);
