#include "salon/Dressup_Boy.h"

#include "screens/settingpenal.h"

// Placeholder with the screen's input and no content but its settings panel; the real dress-up scene replaces
// it.
Dressup_Boy::Dressup_Boy() : Screen({.style = InputStyle::AllInput, .cancel = CancelHandling::Log}) {}

// The settings panel is the salon scenes' way out (its button and the back key), so it is here already.
bool Dressup_Boy::init() {
    if (!ScreenLayer::init())
        return false;
    if (settingpenal* panel = settingpenal::create())
        addChild(panel, 50);
    return true;
}
