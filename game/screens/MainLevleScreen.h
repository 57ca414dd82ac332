#pragma once

#include "app/Screen.h"

#include <array>

namespace stage {
class Label;
class Sprite;
} // namespace stage

// The mini-game menu: one coloured button per game; the choice goes to ChoiseLevel and on to the
// difficulty menu.
class MainLevleScreen : public Screen<MainLevleScreen> {
public:
    MainLevleScreen();

    bool init() override;

protected:
    void onBackKey() override;

private:
    void addTaps();
    stage::Sprite* Bg_Sprite = nullptr;
    // Index i is ChoiseLevel i + 1.
    std::array<stage::Sprite*, 3> Game_Btn{};
    std::array<stage::Label*, 3> Game_Label{};
    stage::Sprite* Home_Btn = nullptr;
};
