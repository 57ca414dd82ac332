#pragma once

namespace stage {
class Sprite;
} // namespace stage

// The salon man blinks: every d seconds (one d of 6 to 10 for the whole visit) the closed eye replaces
// the lashes for 0.1 s. The action runs on the closed-eye sprite, so it ends with the scene.
void startBlinking(stage::Sprite* eyelash, stage::Sprite* eyeblink);
