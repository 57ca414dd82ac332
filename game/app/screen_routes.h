#pragma once

#include "app/scene_fade.h"

#include <string_view>

// The screen map as data: where each button, the back key and the timed exits of every screen lead,
// and with which transition. A screen asks for its route by (screen, exit) and never includes the
// screen it leads to; what stays an include is a screen building its own child layer (a game and its
// popup, a salon scene and its panel).

// Every screen class and overlay; the ones a route may lead to come first.
enum class ScreenId {
    LoadingScreen,
    Main_Screen,
    Level_screen,
    Make_NEW_Beard,
    Dressup_Boy,
    Main_Screen1,
    Levle_Screen,
    HelloWorld,
    MainLevleScreen,
    LevelScreenWhell,
    WhellPlayArea,
    PlayArea,
    Crsy_Circle,
    // Overlays: laid over a screen, never a route's end.
    settingpenal,
    WhellGameOverPopup,
    GameOverPopup,
    moregame,
    WebPoster,
};

inline constexpr bool isDestination(ScreenId id) {
    return id < ScreenId::settingpenal;
}

// What sets a screen on its way.
enum class Exit {
    Back,
    Home,
    Play,
    Retry,
    // The loading screen's own timing: the first visit of the process, and every later one.
    FirstVisit,
    LaterVisit,
    MiniGames,
    Grooming,
    DressUp,
    // The grooming scene's last step is done.
    Done,
    Menu,
    NormalMode,
    MasterMode,
    Level,
    Game,
    DodoroRudado,
    DidivUrez,
    DoruzEriri,
};

enum class Transition {
    // The new scene replaces the old one at once.
    Cut,
    // Through black.
    Fade,
    // The new scene slides in from the right.
    SlideIn,
};

struct Route {
    ScreenId from;
    Exit exit;
    ScreenId to;
    Transition how;
    float seconds;
};

// clang-format off
inline constexpr Route kScreenRoutes[] = {
    {ScreenId::LoadingScreen,      Exit::FirstVisit,   ScreenId::Main_Screen,      Transition::Cut,     0.0f},
    {ScreenId::LoadingScreen,      Exit::LaterVisit,   ScreenId::Level_screen,     Transition::Cut,     0.0f},
    {ScreenId::Main_Screen,        Exit::Play,         ScreenId::LoadingScreen,    Transition::Fade,    1.0f},
    {ScreenId::Level_screen,       Exit::Grooming,     ScreenId::Make_NEW_Beard,   Transition::Fade,    1.0f},
    {ScreenId::Level_screen,       Exit::DressUp,      ScreenId::Dressup_Boy,      Transition::Fade,    1.0f},
    {ScreenId::Level_screen,       Exit::MiniGames,    ScreenId::Main_Screen1,     Transition::Fade,    1.0f},
    {ScreenId::Level_screen,       Exit::Home,         ScreenId::Main_Screen,      Transition::Fade,    1.0f},
    {ScreenId::Level_screen,       Exit::Back,         ScreenId::Main_Screen,      Transition::Fade,    1.0f},
    {ScreenId::Make_NEW_Beard,     Exit::Done,         ScreenId::LoadingScreen,    Transition::Fade,    1.0f},
    {ScreenId::settingpenal,       Exit::Menu,         ScreenId::LoadingScreen,    Transition::Cut,     0.0f},
    {ScreenId::settingpenal,       Exit::Back,         ScreenId::LoadingScreen,    Transition::Fade,    1.0f},
    {ScreenId::Main_Screen1,       Exit::NormalMode,   ScreenId::Levle_Screen,     Transition::Fade,    0.5f},
    {ScreenId::Main_Screen1,       Exit::MasterMode,   ScreenId::Levle_Screen,     Transition::Fade,    0.5f},
    {ScreenId::Main_Screen1,       Exit::MiniGames,    ScreenId::MainLevleScreen,  Transition::Fade,    1.0f},
    {ScreenId::Main_Screen1,       Exit::Home,         ScreenId::LoadingScreen,    Transition::Fade,    0.5f},
    {ScreenId::Main_Screen1,       Exit::Back,         ScreenId::LoadingScreen,    Transition::Fade,    1.0f},
    {ScreenId::Levle_Screen,       Exit::Level,        ScreenId::HelloWorld,       Transition::SlideIn, 0.5f},
    {ScreenId::Levle_Screen,       Exit::Home,         ScreenId::Main_Screen1,     Transition::Fade,    0.5f},
    {ScreenId::Levle_Screen,       Exit::Back,         ScreenId::Main_Screen1,     Transition::Fade,    0.5f},
    {ScreenId::HelloWorld,         Exit::Retry,        ScreenId::HelloWorld,       Transition::Fade,    0.5f},
    {ScreenId::HelloWorld,         Exit::Home,         ScreenId::Levle_Screen,     Transition::Fade,    0.5f},
    {ScreenId::HelloWorld,         Exit::Back,         ScreenId::Levle_Screen,     Transition::Fade,    0.5f},
    {ScreenId::MainLevleScreen,    Exit::Game,         ScreenId::LevelScreenWhell, Transition::Fade,    0.5f},
    {ScreenId::MainLevleScreen,    Exit::Home,         ScreenId::Main_Screen1,     Transition::Fade,    0.5f},
    {ScreenId::MainLevleScreen,    Exit::Back,         ScreenId::Level_screen,     Transition::Fade,    1.0f},
    {ScreenId::LevelScreenWhell,   Exit::DodoroRudado, ScreenId::WhellPlayArea,    Transition::Fade,    1.0f},
    {ScreenId::LevelScreenWhell,   Exit::DidivUrez,    ScreenId::PlayArea,         Transition::Fade,    1.0f},
    {ScreenId::LevelScreenWhell,   Exit::DoruzEriri,   ScreenId::Crsy_Circle,      Transition::Fade,    0.5f},
    {ScreenId::LevelScreenWhell,   Exit::Home,         ScreenId::MainLevleScreen,  Transition::Fade,    1.0f},
    {ScreenId::LevelScreenWhell,   Exit::Back,         ScreenId::MainLevleScreen,  Transition::Fade,    1.0f},
    {ScreenId::WhellPlayArea,      Exit::Home,         ScreenId::LevelScreenWhell, Transition::Fade,    1.0f},
    {ScreenId::WhellPlayArea,      Exit::Back,         ScreenId::LevelScreenWhell, Transition::Fade,    1.0f},
    {ScreenId::WhellGameOverPopup, Exit::Retry,        ScreenId::WhellPlayArea,    Transition::Fade,    1.0f},
    {ScreenId::WhellGameOverPopup, Exit::Home,         ScreenId::LevelScreenWhell, Transition::Fade,    1.0f},
    {ScreenId::PlayArea,           Exit::Home,         ScreenId::LevelScreenWhell, Transition::Fade,    1.0f},
    {ScreenId::PlayArea,           Exit::Back,         ScreenId::LevelScreenWhell, Transition::Fade,    1.0f},
    {ScreenId::GameOverPopup,      Exit::Retry,        ScreenId::PlayArea,         Transition::Fade,    1.0f},
    {ScreenId::GameOverPopup,      Exit::Home,         ScreenId::LevelScreenWhell, Transition::Fade,    1.0f},
    {ScreenId::Crsy_Circle,        Exit::Home,         ScreenId::LevelScreenWhell, Transition::Fade,    0.5f},
    {ScreenId::Crsy_Circle,        Exit::Retry,        ScreenId::Crsy_Circle,      Transition::Fade,    0.5f},
    {ScreenId::Crsy_Circle,        Exit::Back,         ScreenId::LevelScreenWhell, Transition::Fade,    1.0f},
};
// clang-format on

// The route of `exit` from `from`. Asked for as a constant, a pair the table lacks does not compile.
consteval Route route(ScreenId from, Exit exit) {
    for (const Route& r : kScreenRoutes)
        if (r.from == from && r.exit == exit)
            return r;
    throw "the screen map has no such route";
}

// The class name of a screen, as its scene is reported.
std::string_view screenName(ScreenId id);

// The scene factory of a destination.
SceneFactory sceneFactory(ScreenId to);

// Builds the route's destination and makes it the running scene the route's way.
void changeScene(const Route& route);
