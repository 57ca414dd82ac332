#pragma once

#include "app/Screen.h"

namespace stage {
class Sprite;
}

// The mode select: the dot puzzle in normal or master mode, the mini-games, and home to the salon.
// Its first build ever writes the puzzle's starting progress.
class Main_Screen1 : public Screen<Main_Screen1> {
public:
    Main_Screen1();

    bool init() override;

protected:
    void onBackKey() override;

private:
    void addTaps();
    // Busy, the tap, the press and a short pause, then the route.
    void pressAndLeave(stage::Sprite* button, const Route& route);

    // Also the busy node; the mini-games button alone does not ask it.
    stage::Sprite* Bg_Sprite = nullptr;
    stage::Sprite* MiniGame_Btn = nullptr;
    stage::Sprite* Normal_Btn = nullptr;
    stage::Sprite* Master_Btn = nullptr;
    stage::Sprite* Home_Btn = nullptr;
};
