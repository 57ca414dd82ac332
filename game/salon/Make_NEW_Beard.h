#pragma once

#include "app/Screen.h"

// The grooming scene.
class Make_NEW_Beard : public Screen<Make_NEW_Beard> {
public:
    Make_NEW_Beard();

    bool init() override;
};
