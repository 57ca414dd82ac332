#pragma once

#include "app/Screen.h"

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
    bool onTouchBegan(stage::Touch* touch) override;
    void onBackKey() override;

private:
    stage::Sprite* GameOver_Sprite = nullptr;
    stage::Sprite* Home_Btn = nullptr;
    stage::Sprite* Retry_Btn = nullptr;
    stage::Sprite* HighScoreLbl_Sprite = nullptr;
    stage::Sprite* YourScore_Sprite = nullptr;
    stage::Label* Best_Label = nullptr;
    stage::Label* Score_Label = nullptr;
    // Also the input lock.
    stage::Sprite* TransparentBg_Sprite = nullptr;
    stage::Size Visible_Size;
    stage::Vec2 Visible_Center;
};
