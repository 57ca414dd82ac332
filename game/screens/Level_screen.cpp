#include "screens/Level_screen.h"

// Placeholder with the screen's input and no content; the real salon hub replaces it.
Level_screen::Level_screen() : Screen({.style = InputStyle::AllInput, .cancel = CancelHandling::Log}) {}
