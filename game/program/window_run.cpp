#include "program/window_run.h"

#include "app/GameApplication.h"
#include "app/NativeAlert.h"

#include "engine/backend/sdl/desktop_host.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/base/design_size.h"
#include "engine/core/director.h"
#include "engine/platform/audio.h"
#include "engine/platform/input_event.h"
#include "engine/platform/recording_audio.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/view.h"
#include "engine/render/gles2_renderer.h"
#include "engine/render/texture_cache.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A frame that took longer (a drag of the window, a debugger stop) still advances the game this much.
constexpr double kMaxFrameSeconds = 0.1;
// Frames a little early still count, so vsync jitter does not skip a frame.
constexpr double kEarlyFrameSlack = 0.9;

void useDrawable(stage::SdlWindow& window, stage::Gles2Renderer& renderer) {
    int width = 0;
    int height = 0;
    window.drawableSize(width, height);
    renderer.useWindowFramebuffer(width, height);
}

// False when the window was closed.
bool handle(const stage::InputEvent& event, stage::SdlWindow& window, stage::Gles2Renderer& renderer,
            stage::Application& app) {
    stage::Director& director = stage::Director::shared();
    stage::View& view = *director.view();
    switch (event.kind) {
    case stage::InputEvent::Kind::Touch:
        director.queueTouch(event.phase, event.touchId, view.windowToDesign(event.windowPixel));
        break;
    case stage::InputEvent::Kind::Key:
        director.queueKey(event.key, event.pressed);
        break;
    case stage::InputEvent::Kind::Background:
        app.applicationDidEnterBackground();
        // The system may end a background app without a word.
        stage::SettingsStore::shared().flush();
        break;
    case stage::InputEvent::Kind::Foreground:
        app.applicationWillEnterForeground();
        break;
    case stage::InputEvent::Kind::Resize:
        view.setFrameSize(event.windowSize);
        useDrawable(window, renderer);
        break;
    case stage::InputEvent::Kind::Quit:
        return false;
    }
    return true;
}

void loop(stage::SdlWindow& window, stage::Gles2Renderer& renderer, stage::Application& app) {
    stage::Director& director = stage::Director::shared();
    const double interval = director.animationInterval();
    Clock::time_point last = Clock::now();
    while (!director.isEnded()) {
        stage::InputEvent event;
        while (window.pollEvent(event)) {
            if (!handle(event, window, renderer, app)) {
                director.end();
                return;
            }
        }
        const Clock::time_point now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        if (elapsed < interval * kEarlyFrameSlack) {
            std::this_thread::sleep_for(std::chrono::duration<double>(interval - elapsed));
            continue;
        }
        last = now;
        director.mainLoop(static_cast<float>(std::min(elapsed, kMaxFrameSeconds)));
        window.swapBuffers();
    }
}

} // namespace

int runInWindow(const ProgramOptions& options) {
    std::string why;
    std::unique_ptr<stage::SdlAudio> speakers = stage::SdlAudio::create({}, nullptr, &why);
    stage::RecordingAudio silence;
    if (!speakers)
        std::fprintf(stderr, "quillmere: no sound (%s)\n", why.c_str());
    stage::Audio::setShared(speakers ? static_cast<stage::Audio*>(speakers.get()) : &silence);
    stage::DesktopHost host(&NativeAlert::alertDidDismiss);
    host.install();

    applicationMain();
    GameApplication& app = *theApplication();
    int exitCode = 0;
    {
        // The surface is made after the context attributes are set; launching makes the view whose
        // title the window shows.
        app.initContextAttributes();
        app.applicationDidFinishLaunching();
        stage::Director& director = stage::Director::shared();
        std::unique_ptr<stage::SdlWindow> window = stage::SdlWindow::create(
            director.view()->title(), options.size.value_or(stage::kDesignSize), &why);
        std::unique_ptr<stage::Gles2Renderer> renderer;
        if (window)
            renderer = stage::Gles2Renderer::create(&why);
        if (!renderer) {
            std::fprintf(stderr, "quillmere: cannot open a window (%s); --headless runs without one\n",
                         why.c_str());
            exitCode = 1;
        } else {
            director.view()->setFrameSize(window->size());
            useDrawable(*window, *renderer);
            director.setRenderer(renderer.get());
            loop(*window, *renderer, app);
        }
        // Scenes and pictures go while the GL context that holds their GPU copies is still there.
        director.setRenderer(nullptr);
        director.reset();
        stage::TextureCache::shared().clear();
    }
    stage::Audio::setShared(nullptr);
    return exitCode;
}
