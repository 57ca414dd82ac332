#pragma once

#include "engine/base/math.h"

#include <functional>
#include <vector>

class ScreenLayer;

namespace stage {
class Node;
} // namespace stage

// One thing a screen's touch down may hit: a node, tested by its bounding box in its parent's space
// (the touch is carried into that space), and what a tap on it does. How a button differs from the
// screen's others (heard while busy, input left on, asked only while lit...) is said by its fields.
struct Tap {
    stage::Node* node = nullptr;
    std::function<void()> act = {};
    // Asked before the screen's busy check: heard while the screen is busy, not once it is leaving.
    bool whileBusy = false;
    // The screen's input goes off (TouchOff) before the act.
    bool inputOff = false;
    // A hit leaves the entries after it unasked; false: they are asked too.
    bool ends = true;
    // Asked only while the node shows at full opacity, is visible, runs no action of its own, or covers
    // an area (a node at scale 0 still has a box of one point at its place).
    bool onlyLit = false;
    bool onlyVisible = false;
    bool onlyIdle = false;
    bool onlyWithArea = false;
    // Any other condition, asked before the hit test.
    std::function<bool()> when = {};
};

// A screen's taps in the order its touch down asks them. The shared touch-down handler walks the
// table; the screen's own touch-down logic runs only when no hit ended the walk.
class TapTable {
public:
    enum class Walk {
        // The screen was busy, or a hit ended the walk: the touch is claimed and nothing else happens.
        Done,
        // The screen's own touch-down logic follows.
        Open,
    };

    void add(Tap tap) { m_taps.push_back(std::move(tap)); }
    // Whether an entry names the node (the random player takes such nodes for sure targets).
    bool declares(const stage::Node* node) const;

    // The screen's busy check comes right before the first entry that is not heard while busy (or after
    // the last entry); `point` is in the screen layer's own coordinates.
    Walk walk(ScreenLayer& screen, stage::Vec2 point) const;

private:
    std::vector<Tap> m_taps;
};
