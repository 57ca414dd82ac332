#include "salon/Dressup_Boy.h"

// Placeholder with the screen's input and no content; the real dress-up scene replaces it.
Dressup_Boy::Dressup_Boy() : Screen({.style = InputStyle::AllInput, .cancel = CancelHandling::Log}) {}
