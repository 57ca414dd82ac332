/*
 * Works out which dot a dragged stroke can take next, leaving the line table for the caller to
 * update.
 */
#include "puzzle/stroke_rules.h"

#include <algorithm>

bool fingerReaches(const stage::Rect& fingerBox, const stage::Rect& dotBox) {
    return fingerBox.intersects(dotBox);
}

int nextDotTaken(int from, int current, const std::vector<int>& joinedToCurrent, const LineTable& lineOpen,
                 std::span<const stage::Rect> dotBoxes, const stage::Rect& fingerBox) {
    const int count = static_cast<int>(dotBoxes.size());
    // A negative `from` scans from dot 0. dotBoxes must not hold more than kMaxLevelDots entries,
    // the size of lineOpen.
    for (int i = std::max(from, 0); i < count; ++i) {
        if (i == current || !lineOpen[i][current] ||
            std::find(joinedToCurrent.begin(), joinedToCurrent.end(), i) == joinedToCurrent.end())
            continue;
        if (fingerReaches(fingerBox, dotBoxes[static_cast<std::size_t>(i)]))
            return i;
    }
    return -1;
}
