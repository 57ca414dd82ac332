#include "minigames/PlayArea.h"

#include "screens/LevelScreenWhell.h"

// Placeholder with the screen's input and no content but the way back; the real Didiv Urez game replaces it.
PlayArea::PlayArea()
    : Screen({.style = InputStyle::AllInput, .swallowsTouches = true, .cancel = CancelHandling::Log}) {}

// Back to the difficulty menu, as the real game leaves, so a player is never stuck here.
void PlayArea::onBackKey() {
    leaveTo(LevelScreenWhell::createScene(), 1.0f);
}
