#pragma once

#include <string>

namespace stage {
class Node;
class Sprite;
} // namespace stage

// What the two puzzle screens share: the sky background and the way they write a countdown or a result.

// "LevelBg.png" filling the screen with the drifting "SkyParticle.plist" over it, both added to
// `layer`; returns the background, the screen's busy node.
stage::Sprite* addSkyBackdrop(stage::Node* layer);

// Countdown ticks as the puzzle shows them: two decimals ("100.00", "37.00").
std::string ticksText(float ticks);
