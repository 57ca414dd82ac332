#pragma once

#include "app/Screen.h"

#include <array>

namespace stage {
class Label;
class Sprite;
} // namespace stage

// The difficulty menu of the game chosen in the mini-game menu: Easy, Medium and Hard start it. Every
// arrival asks the host for an interstitial.
class LevelScreenWhell : public Screen<LevelScreenWhell> {
public:
    LevelScreenWhell();

    bool init() override;

    // The three difficulty buttons with their spinning circles and labels.
    void create_playarea();

protected:
    void onBackKey() override;

private:
    void addTaps();
    void StartGame(int difficulty);

    // Index k - 1 is difficulty k.
    std::array<stage::Sprite*, 3> Level_Btn{};
    std::array<stage::Label*, 3> Level_Label{};
    stage::Sprite* Home_Btn = nullptr;
    // Also the busy node.
    stage::Sprite* Bg_Sprite = nullptr;
};
