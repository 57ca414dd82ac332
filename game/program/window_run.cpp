#include "program/window_run.h"

#include "app/GameApplication.h"
#include "app/host_bridge.h"

#include "engine/backend/folder_photo_album.h"
#include "engine/backend/sdl/desktop_host.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/backend/sdl/window_loop.h"
#include "engine/base/design_size.h"
#include "engine/core/director.h"
#include "engine/core/engine.h"
#include "engine/platform/recording_audio.h"
#include "engine/render/gles2_renderer.h"

#include <cstdio>
#include <memory>

int runInWindow(const ProgramOptions& options) {
    std::string why;
    std::unique_ptr<stage::SdlAudio> speakers = stage::SdlAudio::create({}, nullptr, &why);
    stage::RecordingAudio silence;
    if (!speakers)
        std::fprintf(stderr, "quillmere: no sound (%s)\n", why.c_str());
    stage::Engine& engine = stage::Engine::current();
    engine.setAudio(speakers ? static_cast<stage::Audio*>(speakers.get()) : &silence);
    // The exit prompt writes in the game's own face.
    stage::DesktopHost host(&host_bridge::promptAnswered, "Marker Felt.ttf");
    host.install();
    stage::SystemWallClock clock;
    engine.setWallClock(&clock);
    stage::FolderPhotoAlbum album(stage::desktopPicturesFolder());
    engine.setPhotoAlbum(&album);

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
            // A window resized out of the design's shape shows more of the plane, as a phone does.
            director.view()->setFit(stage::View::Fit::Extend);
            director.setFrameSize(window->size());
            stage::useWindowDrawable(*window, *renderer);
            director.setRenderer(renderer.get());
            // The host's question boxes take their clicks and keys before the game.
            stage::runWindowLoop(*window, *renderer, app,
                                 [&host](const SDL_Event& event) { return host.handleEvent(event); });
        }
        // Scenes and pictures go while the GL context that holds their GPU copies is still there.
        engine.shutDown();
    }
    return exitCode;
}
