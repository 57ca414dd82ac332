#pragma once

#include "app/Screen.h"
#include "app/scene_fade.h"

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
    bool onTouchBegan(stage::Touch* touch) override;
    void onBackKey() override;

private:
    // Press, a short pause, then a 0.5 s fade to `next`.
    void pressAndLeave(stage::Sprite* button, SceneFactory next);

    // Also the busy node; the mini-games button alone does not ask it.
    stage::Sprite* Bg_Sprite = nullptr;
    stage::Sprite* MiniGame_Btn = nullptr;
    stage::Sprite* Normal_Btn = nullptr;
    stage::Sprite* Master_Btn = nullptr;
    stage::Sprite* Home_Btn = nullptr;
};
