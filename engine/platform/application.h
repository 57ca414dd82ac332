#pragma once

namespace stage {

// The one application object of the process. The backend calls its operations at the moments named:
// context attributes before the surface exists, launching once the surface is up, and the two
// lifecycle calls when the app leaves and regains the screen.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The instance constructed last; null when none lives.
    static Application* shared();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Called before the render surface is created; override to ask for other bits.
    virtual void initContextAttributes() {}
};

} // namespace stage
