#pragma once

#include "app/Screen.h"

#include <array>

namespace stage {
class Label;
class ParticleSystem;
class Sprite;
} // namespace stage

// Laid over Dodoro Rudado when a game is lost: the score, the best for the difficulty, retry and home.
// A beaten best is stored here, and celebrated.
class WhellGameOverPopup : public Screen<WhellGameOverPopup> {
public:
    WhellGameOverPopup();

    bool init() override;

    // The captions, buttons and labels, and the best-score update.
    void create_WhellGameOverPopup();
    void Tap_Effect(stage::Node* node);

protected:
    bool onTouchBegan(stage::Touch* touch) override;
    void onBackKey() override;

private:
    stage::Sprite* GameOver_Sprite = nullptr;
    stage::Sprite* Home_Btn = nullptr;
    stage::Sprite* Retry_Btn = nullptr;
    stage::Sprite* HighScoreLbl_Sprite = nullptr;
    stage::Sprite* YourScore_Sprite = nullptr;
    std::array<stage::ParticleSystem*, 4> Sparkle_Particle{};
    stage::Label* Best_Label = nullptr;
    stage::Label* Score_Label = nullptr;
    // The first of the two dimming sprites; also the busy node.
    stage::Sprite* TransparentBg_Sprite = nullptr;
    stage::Size Visible_Size;
    stage::Vec2 Visible_Center;
};
