// quillmere_web, the game in a browser page: the window, input and sound of the desktop backend (SDL
// compiled for the browser) in the browser's frame loop, with the page's storage, dialogs and links.
#include "app/GameApplication.h"
#include "app/host_bridge.h"

#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/backend/web/web_host.h"
#include "engine/backend/web/web_loop.h"
#include "engine/backend/web/web_page.h"
#include "engine/backend/web/web_photo_album.h"
#include "engine/backend/web/web_storage.h"
#include "engine/base/design_size.h"
#include "engine/base/event_log.h"
#include "engine/core/director.h"
#include "engine/core/engine.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/recording_audio.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/wall_clock.h"
#include "engine/render/gles2_renderer.h"

#include <emscripten/html5.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Where the page's data file puts the content, and the folder the browser keeps.
constexpr char kAssetFolder[] = "/assets";
constexpr char kManifest[] = "/content-manifest.txt";
constexpr char kStorageFolder[] = "/persistent";
constexpr char kSettingsFile[] = "/persistent/settings";

// Everything the page keeps while it is open: the browser's loop calls into it after main returns.
struct WebGame {
    stage::Engine engine;
    std::unique_ptr<stage::SdlAudio> speakers;
    stage::RecordingAudio silence;
    stage::WebHost host{&host_bridge::promptAnswered};
    stage::SystemWallClock clock;
    stage::WebPhotoAlbum album;
    std::unique_ptr<stage::SdlWindow> window;
    std::unique_ptr<stage::Gles2Renderer> renderer;
};

WebGame* g_game = nullptr;

// The canvas's own drawing buffer. SDL reckons it from the window's size in whole CSS pixels, which
// falls a pixel short when the page gives the canvas a fractional size: that column would stay undrawn.
void useCanvasDrawable(stage::Gles2Renderer& renderer) {
    int width = 0;
    int height = 0;
    emscripten_get_canvas_element_size("#canvas", &width, &height);
    renderer.useWindowFramebuffer(width, height);
}

// The names the content manifest lists that the data file did not bring.
std::vector<std::string> missingContent() {
    std::vector<std::string> missing;
    std::ifstream manifest(kManifest);
    if (!manifest) {
        missing.emplace_back(kManifest);
        return missing;
    }
    std::error_code ec;
    for (std::string line; std::getline(manifest, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        if (!std::filesystem::is_regular_file(std::filesystem::path(kAssetFolder) / line, ec))
            missing.push_back(line);
    }
    return missing;
}

void startGame() {
    WebGame& game = *g_game;
    std::string why;
    game.speakers = stage::SdlAudio::create({}, nullptr, &why);
    if (!game.speakers)
        std::fprintf(stderr, "quillmere: no sound (%s)\n", why.c_str());
    game.engine.setAudio(game.speakers ? static_cast<stage::Audio*>(game.speakers.get()) : &game.silence);
    game.host.install();
    game.engine.setWallClock(&game.clock);
    game.engine.setPhotoAlbum(&game.album);

    applicationMain();
    GameApplication& app = *theApplication();
    app.initContextAttributes();
    app.applicationDidFinishLaunching();
    stage::Director& director = stage::Director::shared();
    game.window = stage::SdlWindow::create(director.view()->title(), stage::kDesignSize, &why);
    if (game.window)
        game.renderer = stage::Gles2Renderer::create(&why);
    if (!game.renderer) {
        stage::showPageMessage("This browser cannot show the game: WebGL is turned off or not supported (" +
                               why + ").");
        return;
    }
    director.view()->setFrameSize(game.window->size());
    useCanvasDrawable(*game.renderer);
    director.setRenderer(game.renderer.get());

    stage::WebLoop::Hooks hooks;
    hooks.poll = [&game](stage::InputEvent& event) { return game.window->pollEvent(event); };
    hooks.onInput = [&game](const stage::InputEvent& event) {
        if (event.kind == stage::InputEvent::Kind::Resize)
            useCanvasDrawable(*game.renderer);
    };
    // A page can be closed or reloaded at any moment, with no exit of its own: the store writes its
    // changes at the end of the frame (a new file renamed in), and each new file is copied to the
    // browser's storage.
    hooks.afterFrame = [] { stage::WebStorage::persistIfChanged(kSettingsFile); };
    hooks.onHidden = [] {
        stage::SettingsStore::shared().flush();
        stage::WebStorage::persist();
    };
    stage::WebLoop::start(app, std::move(hooks));
}

} // namespace

int main() {
    // The page never exits: the game lives until the tab closes.
    g_game = new WebGame;
    stage::EventLog::shared().setKeepInMemory(false);
    stage::FileUtils::shared().setAssetFolder(kAssetFolder);
    if (const std::vector<std::string> missing = missingContent(); !missing.empty()) {
        std::string list;
        for (std::size_t i = 0; i < missing.size() && i < 5; ++i)
            list += (i ? ", " : "") + missing[i];
        if (missing.size() > 5)
            list += " and " + std::to_string(missing.size() - 5) + " more";
        stage::showPageMessage("The game's content is incomplete (missing: " + list +
                               "). Reload the page; if this stays, the build is broken.");
        return 1;
    }
    // A refused storage still gives a folder for this visit; the page has said so.
    stage::WebStorage::mount(kStorageFolder, [](bool) {
        stage::SettingsStore::shared().open(kSettingsFile);
        startGame();
    });
    return 0;
}
