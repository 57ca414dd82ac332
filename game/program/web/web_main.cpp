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
#include "engine/platform/audio.h"
#include "engine/platform/content_parts.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/recording_audio.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/wall_clock.h"
#include "engine/render/gles2_renderer.h"
#include "engine/render/partial_redraw_renderer.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Where the page's data parts put the content (the first part also brings the list of every part's
// names, engine/backend/web/pack_content.py), and the folder the browser keeps.
constexpr char kAssetFolder[] = "/assets";
constexpr char kPartsList[] = "/content-parts.txt";
constexpr char kStorageFolder[] = "/persistent";
constexpr char kSettingsFile[] = "/persistent/settings";

// Everything the page keeps while it is open: the browser's loop calls into it after main returns.
struct WebGame {
    stage::Engine engine;
    std::unique_ptr<stage::SdlAudio> speakers;
    stage::RecordingAudio silence;
    bool soundTried = false;
    stage::WebHost host{&host_bridge::promptAnswered};
    stage::SystemWallClock clock;
    stage::WebPhotoAlbum album;
    std::unique_ptr<stage::SdlWindow> window;
    std::unique_ptr<stage::Gles2Renderer> renderer;
    // Over `renderer` where the canvas keeps its pixels between frames: what the director draws with.
    std::unique_ptr<stage::PartialRedrawRenderer> redraw;

    stage::Renderer* drawsWith() {
        return redraw ? static_cast<stage::Renderer*>(redraw.get()) : renderer.get();
    }
};

WebGame* g_game = nullptr;

// The names of each data part, in the order the page brings them.
std::vector<std::vector<std::string>> g_parts;

// clang-format off
// Ready for the data parts after the first: the page writes each into the file system as it comes
// and says so (stage_web_content_part_in).
EM_JS(void, page_take_content_parts, (), {
    if (typeof Module.takeContentParts === "function") Module.takeContentParts();
});
// A screen waits on the download up to this part (0: the wait is over).
EM_JS(void, page_content_wait, (int part), {
    if (typeof Module.onContentWait === "function") Module.onContentWait(part);
});
// The canvas keeps what was drawn on it from frame to frame (the browser otherwise hands each frame a
// cleared buffer): a frame then redraws only what changed, and a frame that changes nothing draws
// nothing, so the browser has nothing to copy and show. Asked of the context SDL makes next.
EM_JS(void, page_keep_drawing_buffer, (), {
    if (typeof EGL !== "undefined") EGL.contextAttributes["preserveDrawingBuffer"] = true;
    // Giving a canvas a size clears it, even the size it has (SDL does on every window resize): each
    // time is noted, and the next frame is drawn whole.
    var canvas = Module.canvas;
    ["width", "height"].forEach(function(name) {
        var own = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, name);
        Object.defineProperty(canvas, name, {
            configurable: true,
            get: function() { return own.get.call(this); },
            set: function(value) { Module.canvasCleared = true; own.set.call(this, value); }
        });
    });
});
EM_JS(int, page_canvas_cleared, (), {
    var cleared = Module.canvasCleared ? 1 : 0;
    Module.canvasCleared = false;
    return cleared;
});
// clang-format on

void redrawIfCleared(WebGame& game) {
    if (page_canvas_cleared() && game.redraw)
        game.redraw->redrawAll();
}

// The art is drawn for 768 design units across; a backing store much wider than that adds fill, not
// sharpness. The canvas's pixels stop at this width and the browser scales them to the screen.
constexpr double kMaxBackingWidth = 1.25 * stage::kDesignSize.width;

// The canvas's own drawing buffer, set here rather than by SDL: SDL makes it the canvas's CSS size
// times the pixel ratio (1170 px across for a 390 px phone at a ratio of 3), and it reckons in whole CSS
// pixels, which falls a pixel short when the page gives the canvas a fractional size.
void useCanvasDrawable(WebGame& game) {
    stage::Gles2Renderer& renderer = *game.renderer;
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    if (cssWidth <= 0.0 || cssHeight <= 0.0)
        return;
    const double scale = std::min(emscripten_get_device_pixel_ratio(), kMaxBackingWidth / cssWidth);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * scale)));
    int shownWidth = 0;
    int shownHeight = 0;
    emscripten_get_canvas_element_size("#canvas", &shownWidth, &shownHeight);
    if (shownWidth != width || shownHeight != height)
        emscripten_set_canvas_element_size("#canvas", width, height);
    if (renderer.framebufferWidth() != width || renderer.framebufferHeight() != height)
        renderer.useWindowFramebuffer(width, height);
    redrawIfCleared(game);
}

// Frames redraw only what changed where the context keeps its drawing buffer; else each is drawn whole.
void redrawChangesOnly(WebGame& game) {
    EmscriptenWebGLContextAttributes attributes;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
    if (context == 0 ||
        emscripten_webgl_get_context_attributes(context, &attributes) != EMSCRIPTEN_RESULT_SUCCESS ||
        !attributes.preserveDrawingBuffer) {
        std::fprintf(stderr, "quillmere: the canvas does not keep its pixels; every frame is drawn whole\n");
        return;
    }
    game.redraw = std::make_unique<stage::PartialRedrawRenderer>(*game.renderer);
}

// The game draws with neither depth nor stencil. The browser clears a page's whole drawing buffer, each
// of its buffers, before every frame, so there those two cost full-screen work a frame for nothing: the
// page asks for colour only.
void withoutDepthOrStencil() {
    stage::ContextAttributes attributes = stage::View::contextAttributes();
    attributes.depthBits = 0;
    attributes.stencilBits = 0;
    stage::View::setContextAttributes(attributes);
}

// The browser may take the GL context away (a GPU reset, too many pages with WebGL) and give it back
// later: every GL object is gone then. Until it comes back the game plays on without drawing; then the
// renderer builds its own objects again and each picture uploads again at its next draw (decoded again
// from its file where its pixels were let go), and the frames go on where the game is. What only the
// GPU held (a render target's drawing) starts blank.
EM_BOOL onContextLost(int, const void*, void*) {
    stage::Director::shared().setRenderer(nullptr);
    // True: the browser is asked to give the context back.
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void*) {
    WebGame& game = *g_game;
    std::string why;
    if (!game.renderer->restoreContext(&why)) {
        stage::showPageMessage("The browser gave the game's drawing back broken (" + why + ").",
                               stage::PageMessage::Stop);
        return EM_TRUE;
    }
    useCanvasDrawable(game);
    // The new context's buffer holds nothing of the old one.
    if (game.redraw)
        game.redraw->redrawAll();
    stage::Director::shared().setRenderer(game.drawsWith());
    return EM_TRUE;
}

// The names of the first `parts` data parts that are not in the file system.
std::vector<std::string> missingContent(int parts) {
    std::vector<std::string> missing;
    std::error_code ec;
    for (int part = 0; part < parts && part < static_cast<int>(g_parts.size()); ++part)
        for (const std::string& name : g_parts[static_cast<std::size_t>(part)])
            if (!std::filesystem::is_regular_file(std::filesystem::path(kAssetFolder) / name, ec))
                missing.push_back(name);
    return missing;
}

// False, with the page saying so, when a part came in without all its files.
bool checkContent(int parts) {
    const std::vector<std::string> missing = missingContent(parts);
    if (missing.empty())
        return true;
    std::string list;
    for (std::size_t i = 0; i < missing.size() && i < 5; ++i)
        list += (i ? ", " : "") + missing[i];
    if (missing.size() > 5)
        list += " and " + std::to_string(missing.size() - 5) + " more";
    stage::showPageMessage("The game's content is incomplete (missing: " + list +
                               "). Reload the page; if this stays, the build is broken.",
                           stage::PageMessage::Stop);
    return false;
}

// The first data part's list of every part's names; empty when it did not come.
std::vector<std::vector<std::string>> readPartsList() {
    std::ifstream in(kPartsList, std::ios::binary);
    if (!in)
        return {};
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return stage::readContentParts(text);
}

// The sound's context is made after the first frame, which it would hold back by tens of ms: the
// loading screen plays nothing, and the browser keeps every sound until the first tap anyway.
void startSound(WebGame& game) {
    game.soundTried = true;
    std::string why;
    game.speakers = stage::SdlAudio::create({}, nullptr, &why);
    if (!game.speakers) {
        std::fprintf(stderr, "quillmere: no sound (%s)\n", why.c_str());
        return;
    }
    game.speakers->setMusicVolume(game.silence.musicVolume());
    game.speakers->setEffectsVolume(game.silence.effectsVolume());
    game.engine.setAudio(game.speakers.get());
}

void startGame() {
    WebGame& game = *g_game;
    std::string why;
    // Silent until the first frame is shown (startSound).
    game.engine.setAudio(&game.silence);
    game.host.install();
    game.engine.setWallClock(&game.clock);
    game.engine.setPhotoAlbum(&game.album);

    applicationMain();
    GameApplication& app = *theApplication();
    app.initContextAttributes();
    withoutDepthOrStencil();
    app.applicationDidFinishLaunching();
    stage::Director& director = stage::Director::shared();
    page_keep_drawing_buffer();
    game.window = stage::SdlWindow::create(director.view()->title(), stage::kDesignSize, &why);
    if (game.window)
        game.renderer = stage::Gles2Renderer::create(&why);
    if (!game.renderer) {
        stage::showPageMessage("This browser cannot show the game: WebGL is turned off or not supported (" +
                                   why + ").",
                               stage::PageMessage::Stop);
        return;
    }
    // A phone's screen is taller than the design: the game shows more above and below it rather than
    // stretching it, and its screens cover what is shown.
    director.view()->setFit(stage::View::Fit::Extend);
    director.setFrameSize(game.window->size());
    redrawChangesOnly(game);
    useCanvasDrawable(game);
    director.setRenderer(game.drawsWith());
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, &onContextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, &onContextRestored);

    stage::WebLoop::Hooks hooks;
    hooks.beforeFrame = [&game] { redrawIfCleared(game); };
    hooks.poll = [&game](stage::InputEvent& event) { return game.window->pollEvent(event); };
    hooks.onInput = [&game](const stage::InputEvent& event) {
        if (event.kind == stage::InputEvent::Kind::Resize)
            useCanvasDrawable(game);
    };
    // A page can be closed or reloaded at any moment, with no exit of its own: the store writes its
    // changes at the end of the frame (a new file renamed in), and each new file is copied to the
    // browser's storage.
    hooks.afterFrame = [&game] {
        if (!game.soundTried)
            startSound(game);
        stage::WebStorage::persistIfChanged(kSettingsFile);
        // SDL sets the canvas back to its own size on a window resize, even one it reports no change for.
        useCanvasDrawable(game);
    };
    hooks.onHidden = [] {
        stage::SettingsStore::shared().flush();
        stage::WebStorage::persist();
    };
    stage::WebLoop::start(app, std::move(hooks));
}

} // namespace

extern "C" {

// The page wrote the files of the data parts up to `part` (counted from 1) into the file system.
EMSCRIPTEN_KEEPALIVE void stage_web_content_part_in(int part) {
    stage::FileUtils& files = stage::FileUtils::shared();
    if (part <= 1 || files.contentPartsIn(part) || !checkContent(part))
        return;
    files.setContentParts(part, files.contentPartCount());
    stage::Audio::shared().contentArrived();
}

// What redrawing only the changes spares, for the page's benchmark: frames drawn and frames left out
// (like the one before) since the start, and the pixels drawn in all (none of them without it).
EMSCRIPTEN_KEEPALIVE int stage_web_frames_drawn() {
    return g_game && g_game->redraw ? g_game->redraw->framesIssued() : 0;
}

EMSCRIPTEN_KEEPALIVE int stage_web_frames_left_out() {
    return g_game && g_game->redraw ? g_game->redraw->framesSkipped() : 0;
}

EMSCRIPTEN_KEEPALIVE double stage_web_pixels_drawn() {
    return g_game && g_game->redraw ? g_game->redraw->pixelsRedrawnInAll() : 0.0;
}

} // extern "C"

int main() {
    // The page never exits: the game lives until the tab closes.
    g_game = new WebGame;
    stage::EventLog::shared().setKeepInMemory(false);
    stage::routeLogToPage();
    stage::FileUtils& files = stage::FileUtils::shared();
    files.setAssetFolder(kAssetFolder);
    g_parts = readPartsList();
    if (g_parts.empty()) {
        stage::showPageMessage(
            "The game's content is incomplete (missing: " + std::string(kPartsList).substr(1) +
                "). Reload the page; if this stays, the build is broken.",
            stage::PageMessage::Stop);
        return 1;
    }
    if (!checkContent(1))
        return 1;
    // The other parts come in while the game runs; the loading screen waits on the one it leads to.
    files.setContentParts(1, static_cast<int>(g_parts.size()));
    files.setContentWaitListener([](int part) { page_content_wait(part); });
    page_take_content_parts();
    // A refused storage still gives a folder for this visit; the page has said so.
    stage::WebStorage::mount(kStorageFolder, [](bool) {
        stage::SettingsStore::shared().open(kSettingsFile);
        startGame();
    });
    return 0;
}
