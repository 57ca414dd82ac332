#include "minigames/Crsy_Circle.h"

#include "screens/LevelScreenWhell.h"

// Placeholder with the screen's input and no content but the way back; the real Doruz Eriri game replaces it.
Crsy_Circle::Crsy_Circle() : Screen({.style = InputStyle::AllInput, .cancel = CancelHandling::Ignore}) {}

// Back to the difficulty menu, as the real game leaves, so a player is never stuck here.
void Crsy_Circle::onBackKey() {
    leaveTo(LevelScreenWhell::createScene(), 1.0f);
}
