#include "minigames/WhellPlayArea.h"

#include "screens/LevelScreenWhell.h"

// Placeholder with the screen's input and no content but the way back; the real Dodoro Rudado game replaces
// it.
WhellPlayArea::WhellPlayArea()
    : Screen({.style = InputStyle::AllInput,
              .swallowsTouches = true,
              .cancel = CancelHandling::Ignore,
              .touchMethodSwitchesAllInput = true}) {}

// Back to the difficulty menu, as the real game leaves, so a player is never stuck here.
void WhellPlayArea::onBackKey() {
    leaveTo(LevelScreenWhell::createScene(), 1.0f);
}
