#include "salon/Make_NEW_Beard.h"

// Placeholder with the screen's input and no content; the real grooming scene replaces it.
Make_NEW_Beard::Make_NEW_Beard() : Screen({.style = InputStyle::AllInput, .cancel = CancelHandling::Log}) {}
