#pragma once

#include "app/Screen.h"
#include "minigames/arcade_popup.h"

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
    void onBackKey() override;

private:
    void addTaps();
    // The ribbon, the buttons, the captions and the two score labels.
    GameOverBoard Board;
    std::array<stage::ParticleSystem*, 4> Sparkle_Particle{};
    // The first of the two dimming sprites; also the busy node.
    stage::Sprite* TransparentBg_Sprite = nullptr;
};
