#include "minigames/WhellPlayArea.h"

// Placeholder with the screen's input and no content; the real Dodoro Rudado game replaces it.
WhellPlayArea::WhellPlayArea()
    : Screen({.style = InputStyle::AllInput,
              .swallowsTouches = true,
              .cancel = CancelHandling::Ignore,
              .touchMethodSwitchesAllInput = true}) {}
