#pragma once

#include "app/Screen.h"

// The salon hub.
class Level_screen : public Screen<Level_screen> {
public:
    Level_screen();
};
