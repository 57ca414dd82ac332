#pragma once

#include "engine/base/math.h"

namespace stage {
class Label;
class Node;
class Sprite;
} // namespace stage

// The board the Didiv Urez and Dodoro Rudado game-over popups share: two dimming sheets over the play
// scene, the "Game Over" ribbon, home and retry, and the score and best score with their captions.

// Two "TransparentBg.png" sheets at `centre`, scale 1.4, one after the other; the first carries the
// popup's input lock.
struct PopupDimmers {
    stage::Sprite* first = nullptr;
    stage::Sprite* second = nullptr;
};
PopupDimmers addPopupDimmers(stage::Node* popup, stage::Vec2 centre);

struct GameOverBoard {
    stage::Sprite* gameOver = nullptr;
    stage::Sprite* home = nullptr;
    stage::Sprite* retry = nullptr;
    stage::Sprite* yourScore = nullptr;
    stage::Label* score = nullptr;
    stage::Sprite* highScoreCaption = nullptr;
    stage::Label* best = nullptr;
};

// The ribbon at (`visibleWidth` / 2, 820), home at (240, 235), retry at (526, 235), "Your Score" over
// `score` and "High Score" over `best` (size 50 with the blue outline), all added to `popup`.
GameOverBoard addGameOverBoard(stage::Node* popup, float visibleWidth, int score, int best);
