#pragma once

#include "engine/base/math.h"

#include <array>
#include <cstdint>

// Doruz Eriri without nodes: the three rings (markers, colours, the marker pair that bounds each
// colour's segment), the needle's speed steps, the choice of the next target and the start of play.

inline constexpr int kRingMarkers = 5;
// The target colour of a fresh scene: no colour at all.
inline constexpr int kNoTargetColour = 10;
// Where the markers a ring does not use wait.
inline constexpr stage::Vec2 kUnusedMarker{100000.0f, 100000.0f};

// One ring variant (choise_cirlce 1, 2 or 3). Colour and marker numbers count from 1.
struct RingVariant {
    int segments;
    // M1..M5 in layer coordinates around the ring centre (384, 512).
    std::array<stage::Vec2, kRingMarkers> markers;
    // Index 0 unused.
    std::array<stage::Color3B, kRingMarkers + 1> colours;
    // The two markers that bound each colour's segment; index 0 unused.
    std::array<std::array<int, 2>, kRingMarkers + 1> bounds;
    // Shown (and tinting the needle) when play starts.
    int startColour;
    // Target_Color when play starts: the easy ring does not record its start colour, so its first new
    // target may be that colour again.
    int startTarget;
};

// Variant 1 (3 segments), 2 (5) or 3 (4). Anything else is taken as variant 1, the easy ring.
const RingVariant& ringVariant(int variant);

// The needle's speed in degrees per frame once the score has become `score`: raised at some scores,
// added in double precision and kept as a float.
float speedAfterScore(float speed, int score);

// Draws a 32-bit random number.
using RandomDraw = std::uint32_t (*)();

// The next target colour after a good tap, never `current`: a uniform draw over the segments, and
// on a repeat colour 3 (for a first-colour draw), colour 1 (for the last) or one of the two neighbours
// by the low bit of a second draw. For the rings' 3 to 5 segments.
int nextTargetColour(int segments, int current, RandomDraw draw);
