#pragma once

#include "engine/base/math.h"

#include <string>

namespace stage {
class Node;
class Sprite;
} // namespace stage

// Small helpers the screens share: sprites in one call, tap sounds, button and item feedback, the
// celebration burst. They keep no state; what they create belongs to the parent they are given.

// A sprite of `file` added to `parent` with z-order `z`, placed at `position`, scaled (sx, sy).
stage::Sprite* createSprite(stage::Node* parent, const std::string& file, stage::Vec2 position, int z,
                            float sx, float sy);

// "tap sound.mp3".
void TapSound();
// "Tap Button SFX.mp3".
void tap_Sound();
// A one-shot effect at full gain, whatever the music switch says.
void playSound(const std::string& file);

// One press pulse (the node's other actions are stopped first).
void TapEffect(stage::Node* node);
// The same pulse forever.
void Scale_Effect(stage::Node* node);
// After `delay` seconds: squash tall, then wide, then back to scale 1.
void Jelly_Effect(stage::Node* node, int delay);
// The sprite takes the picture `file` and slides in from `start` while a copy with the old picture
// drops away, with a small celebration burst.
void Move_Down_Effect(stage::Node* parent, stage::Sprite* sprite, const std::string& file, stage::Vec2 start);
// The celebration burst at `position`: the big one with its phase sound, or the small one with a voice
// line on about half of the calls.
void setParticle(stage::Node* parent, stage::Vec2 position, bool big);
// Two pictures in turn, 0.2 s each, forever.
void Fram_Animiaon(stage::Node* node, const std::string& first, const std::string& second);
// Whether `point`, in `space`'s coordinates, lies inside `node` (edges count as inside).
bool isObjectIntersect(stage::Vec2 point, stage::Node* node, stage::Node* space);
