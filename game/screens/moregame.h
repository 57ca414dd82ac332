#pragma once

#include "app/Screen.h"

#include <string>
#include <vector>

namespace stage {
class Sprite;
}

// The title screen's more-games button: turning rays, and an icon behind a window of the button that
// opens another app's store page. Taps go on to the title screen below.
class moregame : public Screen<moregame> {
public:
    moregame();

    bool init() override;

private:
    void addTaps();
    stage::Sprite* Button_Sprite = nullptr;
    stage::Sprite* Rays_Sprite = nullptr;
    std::vector<std::string> Icon_Names;
    std::vector<stage::Sprite*> Icon_Sprites;
    std::vector<std::string> Store_Links;
    int Link_Index = 0;
};
