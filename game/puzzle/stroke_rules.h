#pragma once

#include "puzzle/level_catalogue.h"

#include "engine/base/math.h"

#include <array>
#include <span>
#include <vector>

// Per ordered pair of dots: the line between them is not yet traced.
using LineTable = std::array<std::array<bool, kMaxLevelDots>, kMaxLevelDots>;

// The finger carries a box the size of a dot, centred on it, and reaches a dot when that box and the
// dot's box touch or overlap (edges touching count).
bool fingerReaches(const stage::Rect& fingerBox, const stage::Rect& dotBox);

// One step of a touch move's scan, which looks at the dots in number order: the first dot numbered
// `from` or above that the stroke standing on `current` takes, that is a dot joined to `current` by a
// line not yet traced and within the finger's reach; -1 when there is none. A move scans on from the
// taken dot's number + 1, judged against the taken dot.
int nextDotTaken(int from, int current, const std::vector<int>& joinedToCurrent, const LineTable& lineOpen,
                 std::span<const stage::Rect> dotBoxes, const stage::Rect& fingerBox);
