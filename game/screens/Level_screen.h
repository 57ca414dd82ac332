#pragma once

#include "app/Screen.h"

#include "engine/ui/button.h"

#include <array>

namespace stage {
class Sprite;
}

// The salon hub: two pages (grooming, dress-up) flipped with arrows; tapping the page opens its scene.
// Home leads to the title screen, the mini-games button to the mode select.
class Level_screen : public Screen<Level_screen> {
public:
    Level_screen();

    bool init() override;

    // The mini-games button's touch callback.
    void HomeOrMininGame(stage::Button* sender, stage::Button::TouchEventType type);

protected:
    void onBackKey() override;

private:
    void addTaps();
    void FlipBack();
    void FlipForward();
    void OpenPage(int page);
    // Both arrows lit, then the one at the end of the pages dimmed.
    void showArrows();

    // Also the busy node.
    stage::Sprite* Bg_Sprite = nullptr;
    stage::Sprite* Prv_Btn = nullptr;
    stage::Sprite* Next_Btn = nullptr;
    std::array<stage::Sprite*, 2> Page_Sprite{};
    stage::Sprite* Home_Btn = nullptr;
    int Page_No = 0;
    stage::Button* MiniGame_Btn = nullptr;
};
