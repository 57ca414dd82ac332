#pragma once

#include "app/Screen.h"

// Dodoro Rudado: the turning wheel.
class WhellPlayArea : public Screen<WhellPlayArea> {
public:
    WhellPlayArea();

protected:
    void onBackKey() override;
};
