#pragma once

#include "engine/base/math.h"

namespace stage {
class Sprite;
} // namespace stage

// Lays colour symbol `symbol` (colour_symbols.h) on a sprite whose colour comes from a tint: a small
// child sprite, untinted (tints do not reach children), centred on `at` in the carrier's own units.
// A later call swaps the picture; symbol 0 hides it.
void markWithSymbol(stage::Sprite* carrier, int symbol, stage::Vec2 at);
// The same, centred on the carrier's picture.
void markWithSymbol(stage::Sprite* carrier, int symbol);
