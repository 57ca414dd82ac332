#pragma once

#include "app/Screen.h"

// The dress-up scene.
class Dressup_Boy : public Screen<Dressup_Boy> {
public:
    Dressup_Boy();

    bool init() override;
};
