/*
 * Turns a route into a scene change: the destination picks a scene factory, the factory builds the
 * scene, and the route's transition decides how the director brings it in. A compile-time check
 * keeps overlays from being destinations in the table, which is why the factory lookup has no
 * scene for them.
 */
#include "app/screen_routes.h"

// The one place that knows every destination.
#include "minigames/Crsy_Circle.h"
#include "minigames/PlayArea.h"
#include "minigames/WhellPlayArea.h"
#include "puzzle/HelloWorld.h"
#include "puzzle/Levle_Screen.h"
#include "salon/Dressup_Boy.h"
#include "salon/Make_NEW_Beard.h"
#include "screens/LevelScreenWhell.h"
#include "screens/Level_screen.h"
#include "screens/LoadingScreen.h"
#include "screens/MainLevleScreen.h"
#include "screens/Main_Screen.h"
#include "screens/Main_Screen1.h"

#include "engine/core/director.h"
#include "engine/core/transition_slide_in_r.h"

namespace {

// isDestination compares enum order, so a new screen belongs before settingpenal and a new overlay
// after it, or this check judges it wrongly.
constexpr bool everyRouteEndsOnAScreen() {
    for (const Route& r : kScreenRoutes)
        if (!isDestination(r.to))
            return false;
    return true;
}
static_assert(everyRouteEndsOnAScreen(), "an overlay is laid over a screen, never a route's end");

} // namespace

// There is no default case, so a compiler that warns about unhandled enumerators can point at a
// screen added without a name.
std::string_view screenName(ScreenId id) {
    switch (id) {
    case ScreenId::LoadingScreen:
        return "LoadingScreen";
    case ScreenId::Main_Screen:
        return "Main_Screen";
    case ScreenId::Level_screen:
        return "Level_screen";
    case ScreenId::Make_NEW_Beard:
        return "Make_NEW_Beard";
    case ScreenId::Dressup_Boy:
        return "Dressup_Boy";
    case ScreenId::Main_Screen1:
        return "Main_Screen1";
    case ScreenId::Levle_Screen:
        return "Levle_Screen";
    case ScreenId::HelloWorld:
        return "HelloWorld";
    case ScreenId::MainLevleScreen:
        return "MainLevleScreen";
    case ScreenId::LevelScreenWhell:
        return "LevelScreenWhell";
    case ScreenId::WhellPlayArea:
        return "WhellPlayArea";
    case ScreenId::PlayArea:
        return "PlayArea";
    case ScreenId::Crsy_Circle:
        return "Crsy_Circle";
    case ScreenId::settingpenal:
        return "settingpenal";
    case ScreenId::WhellGameOverPopup:
        return "WhellGameOverPopup";
    case ScreenId::GameOverPopup:
        return "GameOverPopup";
    case ScreenId::moregame:
        return "moregame";
    case ScreenId::WebPoster:
        return "WebPoster";
    }
    // Reached only by a value outside the enum; the name is then empty.
    return {};
}

// Only hands back a function pointer; no scene is built until the caller calls it.
SceneFactory sceneFactory(ScreenId to) {
    switch (to) {
    case ScreenId::LoadingScreen:
        return &LoadingScreen::createScene;
    case ScreenId::Main_Screen:
        return &Main_Screen::createScene;
    case ScreenId::Level_screen:
        return &Level_screen::createScene;
    case ScreenId::Make_NEW_Beard:
        return &Make_NEW_Beard::createScene;
    case ScreenId::Dressup_Boy:
        return &Dressup_Boy::createScene;
    case ScreenId::Main_Screen1:
        return &Main_Screen1::createScene;
    case ScreenId::Levle_Screen:
        return &Levle_Screen::createScene;
    case ScreenId::HelloWorld:
        return &HelloWorld::createScene;
    case ScreenId::MainLevleScreen:
        return &MainLevleScreen::createScene;
    case ScreenId::LevelScreenWhell:
        return &LevelScreenWhell::createScene;
    case ScreenId::WhellPlayArea:
        return &WhellPlayArea::createScene;
    case ScreenId::PlayArea:
        return &PlayArea::createScene;
    case ScreenId::Crsy_Circle:
        return &Crsy_Circle::createScene;
    // Listed to keep the switch complete without a default, so that a new screen without a factory
    // can still draw a warning.
    case ScreenId::settingpenal:
    case ScreenId::WhellGameOverPopup:
    case ScreenId::GameOverPopup:
    case ScreenId::moregame:
    case ScreenId::WebPoster:
        break;
    }
    // Unreachable: the table only leads to screens (checked above).
    return &LoadingScreen::createScene;
}

void changeScene(const Route& route) {
    // Built before the director is told anything, so globals the new scene reads must be set
    // before changeScene is called.
    stage::Scene* next = sceneFactory(route.to)();
    switch (route.how) {
    // `seconds` is not used here; the table's cuts carry 0.
    case Transition::Cut:
        stage::Director::shared().replaceScene(next);
        return;
    case Transition::Fade:
        fadeTo(route.seconds, next);
        return;
    // For example, Levle_Screen with Exit::Level slides HelloWorld in over 0.5 s.
    case Transition::SlideIn:
        stage::Director::shared().replaceScene(stage::TransitionSlideInR::create(route.seconds, next));
        return;
    }
}
