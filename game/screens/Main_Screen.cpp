#include "screens/Main_Screen.h"

// Placeholder with the screen's input and no content; the real title screen replaces it.
Main_Screen::Main_Screen() : Screen({.style = InputStyle::AllInput, .cancel = CancelHandling::Log}) {}
