#include "minigames/Crsy_Circle.h"

// Placeholder with the screen's input and no content; the real Doruz Eriri game replaces it.
Crsy_Circle::Crsy_Circle() : Screen({.style = InputStyle::AllInput, .cancel = CancelHandling::Ignore}) {}
