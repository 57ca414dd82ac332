#pragma once

#include "app/Screen.h"

namespace stage {
class Label;
class Sprite;
} // namespace stage

// The title screen: the name drops in, the character blinks, and the play button leads through the
// loading screen to the salon. It carries the two promotion overlays; the back key asks before closing.
class Main_Screen : public Screen<Main_Screen> {
public:
    Main_Screen();

    bool init() override;

    // The exit prompt's answer: the confirm button ends the game loop.
    static void ExitGame();

protected:
    void onBackKey() override;

private:
    void addTaps();
    void Play();
    void ToggleSound();

    // Also the busy node.
    stage::Sprite* Bg_Sprite = nullptr;
    stage::Sprite* Title_Sprite = nullptr;
    stage::Sprite* Character_Sprite = nullptr;
    stage::Sprite* Play_Btn = nullptr;
    stage::Sprite* Sound_Btn = nullptr;
    stage::Label* Privacy_Label = nullptr;
};
