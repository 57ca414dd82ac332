#pragma once

#include "app/Screen.h"

// Doruz Eriri: the needle and the coloured ring.
class Crsy_Circle : public Screen<Crsy_Circle> {
public:
    Crsy_Circle();

protected:
    void onBackKey() override;
};
