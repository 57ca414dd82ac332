#pragma once

#include "app/Screen.h"

#include <array>

namespace stage {
class Sprite;
}

// The first screen of the process and the way back to the salon: an animated logo for three seconds,
// then the title screen (first visit of the process) or an interstitial and the salon hub.
class LoadingScreen : public Screen<LoadingScreen> {
public:
    LoadingScreen();

    bool init() override;

private:
    void Route();

    stage::Sprite* Bg_Sprite = nullptr;
    std::array<stage::Sprite*, 9> Logo_Sprite{};
    stage::Sprite* Timer_Sprite = nullptr;
};
