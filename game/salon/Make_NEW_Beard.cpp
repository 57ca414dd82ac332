#include "salon/Make_NEW_Beard.h"

#include "screens/settingpenal.h"

// Placeholder with the screen's input and no content but its settings panel; the real grooming scene replaces
// it.
Make_NEW_Beard::Make_NEW_Beard() : Screen({.style = InputStyle::AllInput, .cancel = CancelHandling::Log}) {}

// The settings panel is the salon scenes' way out (its button and the back key), so it is here already.
bool Make_NEW_Beard::init() {
    if (!ScreenLayer::init())
        return false;
    if (settingpenal* panel = settingpenal::create())
        addChild(panel, 50);
    return true;
}
