#pragma once

#include "app/Screen.h"

namespace stage {
class Sprite;
}

// The salon scenes' overlay: one menu button at the top left that leads back to the loading screen,
// and the back key that does the same with a fade.
class settingpenal : public Screen<settingpenal> {
public:
    settingpenal();

    bool init() override;

protected:
    void onBackKey() override;

private:
    void addTaps();
    // Never drawn: its running wait is the button's lock.
    stage::Sprite* Bg_Sprite = nullptr;
    stage::Sprite* Menu_Btn = nullptr;
};
