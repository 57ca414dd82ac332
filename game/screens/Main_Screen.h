#pragma once

#include "app/Screen.h"

// The title screen.
class Main_Screen : public Screen<Main_Screen> {
public:
    Main_Screen();
};
