#pragma once

#include "app/Screen.h"
#include "puzzle/level_catalogue.h"

#include <array>
#include <vector>

namespace stage {
class Label;
class Sprite;
} // namespace stage

// The puzzle's level select: 20 numbered buttons on three pages of a 3 x 3 grid, locked levels of the
// mode played dimmed, master-mode results under the numbers.
class Levle_Screen : public Screen<Levle_Screen> {
public:
    Levle_Screen();

    bool init() override;

    // The next / previous page of buttons.
    void Next_Work();
    void Prv_work();

protected:
    void onBackKey() override;

private:
    void addTaps();
    // A level's button: the tap, the lock, then the play scene.
    void OpenLevel(int level);
    // The grow-in of a page's button.
    static void showButton(stage::Sprite* button);
    // Every level button at scale 0 at once.
    void hideButtons();

    stage::Sprite* Bg_Sprite = nullptr;
    stage::Sprite* Logo_Sprite = nullptr;
    stage::Sprite* Home_Btn = nullptr;
    std::vector<stage::Vec2> Btn_Pos;
    stage::Sprite* Next_Btn = nullptr;
    stage::Sprite* Prv_Btn = nullptr;
    int Page_No = 0;
    std::array<stage::Sprite*, kPuzzleLevelCount> Level_Btn{};
    std::array<stage::Label*, kPuzzleLevelCount> Level_Label{};
    std::array<stage::Label*, kPuzzleLevelCount> Time_Label{};
};
