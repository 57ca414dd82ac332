#include "minigames/PlayArea.h"

// Placeholder with the screen's input and no content; the real Didiv Urez game replaces it.
PlayArea::PlayArea()
    : Screen({.style = InputStyle::AllInput, .swallowsTouches = true, .cancel = CancelHandling::Log}) {}
