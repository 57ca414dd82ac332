#pragma once

#include "app/Screen.h"

// Didiv Urez: catch what falls.
class PlayArea : public Screen<PlayArea> {
public:
    PlayArea();

protected:
    void onBackKey() override;
};
