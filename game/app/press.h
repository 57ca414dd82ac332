#pragma once

#include "engine/base/math.h"

namespace stage {
class Action;
class Node;
} // namespace stage

// How a button squashes when pressed: to `down` over `seconds`, back to `rest` over `seconds` (easing
// out past it when it `bounces`), then a pause before what the press leads to.
struct Squash {
    float seconds = 0.2f;
    stage::Vec2 down{0.9f, 0.9f};
    stage::Vec2 rest{1.0f, 1.0f};
    bool bounces = false;
    float pause = 0.0f;
};

// The one press of every button: the squash on `node`, then `then` (none: the press alone).
void pressThen(stage::Node* node, const Squash& squash, stage::Action* then = nullptr);
