#pragma once

#include "engine/base/math.h"

#include <array>

// Dodoro Rudado's rules without nodes: the ring's colours and turning, which colour lies under the dot,
// where a held finger spins the ring, and how the bounce shortens as the score grows.

inline constexpr int kMaxRingColours = 6;
// Degrees the ring turns per frame while a half of the screen is held.
inline constexpr float kRingSpinStep = 8.0f;

// Colours of the ring for difficulty 1..3: 3, 4 or 6; 0 for any other difficulty.
int ringColourCount(int difficulty);

// Colour number 1..6 as RGB; black for any other number.
stage::Color3B ringColour(int colour);

// One frame's turn: r + step, then 360 or more becomes 0 and 0 or less becomes 360. Both ends show the
// ring in the same place but name different colours.
float turnRing(float rotation, float step);

// The colour number under the dot for the ring at `rotation` degrees; a rotation in none of the
// difficulty's ranges (between two whole degrees, or outside 0..360) keeps `current`.
int ringColourUnderDot(int difficulty, float rotation, int current);

// The spin a finger at `point` (layer coordinates) holds: -8 on the left half, +8 on the right half,
// 0 in the one-unit gap between them or off the play area, which spans the screen from `bottom` to `top`
// (the design area's, or more on a taller window).
float spinStepAt(stage::Vec2 point, float bottom = 0.0f, float top = 1024.0f);

// Seconds of the dot's next bounce once the score is `score`.
float bounceSeconds(int score);

// The scores at which "Speed Up" shows.
bool isSpeedUpScore(int score);
