#pragma once

#include "app/Screen.h"
#include "minigames/arcade_popup.h"

namespace stage {
class Label;
class Sprite;
} // namespace stage

// The end of a Didiv Urez game, laid over the play scene: the score, the best for the difficulty,
// retry and home. It takes every touch; the back key is left to the play scene below.
class GameOverPopup : public Screen<GameOverPopup> {
public:
    GameOverPopup();

    bool init() override;

    // The captions, buttons and labels; called once from the build.
    void create_GameOverPopup();
    void Tap_Effect(stage::Node* node);
    void Tap_Sound();

protected:
    void onBackKey() override;

private:
    void addTaps();
    // The ribbon, the buttons, the captions and the two score labels.
    GameOverBoard Board;
    // Also the input lock.
    stage::Sprite* TransparentBg_Sprite = nullptr;
};
