#pragma once

#include "engine/base/math.h"

#include <array>
#include <span>
#include <vector>

inline constexpr int kPuzzleLevelCount = 20;
// The play scene holds this many dot sprites and connection lists.
inline constexpr int kMaxLevelDots = 30;

// One line figure of the one-stroke puzzle.
struct PuzzleLevel {
    // Dot positions in design units; a dot's number is its index.
    std::span<const stage::Vec2> dots;
    // Dot numbers in tracing order: each consecutive pair is one line, every line occurs once,
    // so the list is itself a solution.
    std::span<const int> figure;
};

// Level 1..20. Any other number gives an empty level (no dots, no figure) rather than a crash.
const PuzzleLevel& puzzleLevel(int level);

// The figure as positions, in figure order.
std::vector<stage::Vec2> figurePoints(const PuzzleLevel& level);

// Per dot number, the dots joined to it by a figure line, in ascending order; entries past the
// level's dots stay empty.
std::array<std::vector<int>, kMaxLevelDots> dotConnections(const PuzzleLevel& level);
