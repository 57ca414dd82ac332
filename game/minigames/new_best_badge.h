#pragma once

#include "engine/base/math.h"

namespace stage {
class Node;
class Sprite;
} // namespace stage

// A beaten best says so: the "New best!" badge on the game-over boards, popping in with the first
// of the four celebration sparkles.

// Beside the best score of the board the Didiv Urez and Dodoro Rudado popups share (best at (384, 405)).
inline constexpr stage::Vec2 kBoardBadgeAt{590.0f, 420.0f};
// Beside the best score of Doruz Eriri's own popup (best at (344, 512)).
inline constexpr stage::Vec2 kDoruzBadgeAt{560.0f, 528.0f};
// Above everything else on a board.
inline constexpr int kBadgeZ = 20;

// "NewBest.png" added to `parent` at `at`, hidden at scale 0, tilted like a sticker; after `delay`
// seconds it pops in (scale 1 over 0.35 s with back-out easing).
stage::Sprite* popNewBestBadge(stage::Node* parent, stage::Vec2 at, float delay);
