#pragma once

#include "engine/platform/application.h"

// The game's application object: sets up the view and the start-up keys, runs the loading screen
// first, and holds the loop and the sound while the app is in the background.
class GameApplication : public stage::Application {
public:
    GameApplication();
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    void initContextAttributes() override;
};

// The native entry point, called once by the platform when the host loads the game: creates the one
// application object. Called again, it stores a new instance and only then destroys the old one.
void applicationMain();

// The instance applicationMain() made last; null before the first call.
GameApplication* theApplication();
