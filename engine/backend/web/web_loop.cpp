#include "engine/backend/web/web_loop.h"

#include "engine/backend/input_delivery.h"
#include "engine/core/director.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>
#include <utility>

namespace stage {

namespace {

// A frame after a long pause (a tab switch, a debugger stop) still advances the game this much.
constexpr double kMaxFrameSeconds = 0.1;

struct LoopState {
    Application* app = nullptr;
    WebLoop::Hooks hooks;
    double lastMs = 0.0;
    int backPresses = 0;
    bool hidden = false;
    bool ended = false;
    // What the page may read (its tests do): the scene last entered and what frames cost.
    std::string sceneShown;
    double frameMsTotal = 0.0;
    double frameMsMax = 0.0;
    int frames = 0;
};

LoopState g_loop;

// clang-format off
// The back navigation stays inside the page: one history entry of our own, taken again on each back.
EM_JS(void, loop_watch_page, (), {
    history.pushState({quillmere: true}, "");
    window.addEventListener("popstate", function() {
        if (Module.gameEnded) return;
        history.pushState({quillmere: true}, "");
        Module._stage_web_back();
    });
    // Away: the page hidden, or covered by the page's own hint (a phone turned sideways).
    Module.reportAway = function() {
        var turned = typeof Module.isTurnedAway === "function" && Module.isTurnedAway();
        Module._stage_web_visibility(document.hidden || turned ? 1 : 0);
    };
    document.addEventListener("visibilitychange", Module.reportAway);
    Module.reportAway();
});
// The game ended (the exit prompt's YES): back past the page's own entry to where the visitor came from;
// a tab opened on the game has nowhere to go back to, and gets a closing screen instead.
EM_JS(void, loop_leave_page, (), {
    Module.gameEnded = true;
    if (typeof Module.onGameEnded === "function") Module.onGameEnded();
});
EM_JS(void, loop_publish_scene, (const char* name), {
    Module.sceneName = UTF8ToString(name);
    if (typeof Module.onSceneShown === "function") Module.onSceneShown(Module.sceneName);
});
// clang-format on

void endPage() {
    if (g_loop.ended)
        return;
    g_loop.ended = true;
    emscripten_cancel_main_loop();
    loop_leave_page();
}

void deliver(const InputEvent& event) {
    if (!deliverInput(event, g_loop.app)) {
        Director::shared().end();
        endPage();
        return;
    }
    if (g_loop.hooks.onInput)
        g_loop.hooks.onInput(event);
}

void frame() {
    if (g_loop.hooks.beforeFrame)
        g_loop.hooks.beforeFrame();
    InputEvent event;
    while (!g_loop.ended && g_loop.hooks.poll(event))
        deliver(event);
    for (; g_loop.backPresses > 0; --g_loop.backPresses) {
        deliver(InputEvent::keyEvent(KeyCode::Back, true));
        deliver(InputEvent::keyEvent(KeyCode::Back, false));
    }
    Director& director = Director::shared();
    if (director.isEnded()) {
        endPage();
        return;
    }
    const double now = emscripten_get_now();
    const double elapsed =
        g_loop.lastMs > 0.0 ? (now - g_loop.lastMs) / 1000.0 : director.animationInterval();
    g_loop.lastMs = now;
    director.mainLoop(static_cast<float>(std::min(elapsed, kMaxFrameSeconds)));
    if (g_loop.hooks.afterFrame)
        g_loop.hooks.afterFrame();
    const double cost = emscripten_get_now() - now;
    g_loop.frameMsTotal += cost;
    g_loop.frameMsMax = std::max(g_loop.frameMsMax, cost);
    ++g_loop.frames;
    if (director.lastEnteredSceneName() != g_loop.sceneShown) {
        g_loop.sceneShown = director.lastEnteredSceneName();
        loop_publish_scene(g_loop.sceneShown.c_str());
    }
}

} // namespace

extern "C" {

// The frame statistics since the last reset: frames, mean and longest cost in ms (input, update, draw).
EMSCRIPTEN_KEEPALIVE int stage_web_frames() {
    return g_loop.frames;
}

EMSCRIPTEN_KEEPALIVE double stage_web_frame_ms_mean() {
    return g_loop.frames > 0 ? g_loop.frameMsTotal / g_loop.frames : 0.0;
}

EMSCRIPTEN_KEEPALIVE double stage_web_frame_ms_max() {
    return g_loop.frameMsMax;
}

EMSCRIPTEN_KEEPALIVE void stage_web_reset_frame_stats() {
    g_loop.frames = 0;
    g_loop.frameMsTotal = 0.0;
    g_loop.frameMsMax = 0.0;
}

EMSCRIPTEN_KEEPALIVE void stage_web_back() {
    ++g_loop.backPresses;
}

// Delivered at once: a hidden page gets no frames, so the game would hear of it only when shown again.
// A page covered by its turn hint goes the same way: the game pauses under it.
EMSCRIPTEN_KEEPALIVE void stage_web_visibility(int hidden) {
    if (!g_loop.app || (hidden != 0) == g_loop.hidden)
        return;
    g_loop.hidden = hidden != 0;
    deliver(
        InputEvent::lifecycle(g_loop.hidden ? InputEvent::Kind::Background : InputEvent::Kind::Foreground));
    // It may also never be shown again: what must last is saved now.
    if (g_loop.hidden && g_loop.hooks.onHidden)
        g_loop.hooks.onHidden();
}

} // extern "C"

void WebLoop::start(Application& app, Hooks hooks) {
    g_loop.app = &app;
    g_loop.hooks = std::move(hooks);
    loop_watch_page();
    // 0: the browser's animation frames pace the loop.
    emscripten_set_main_loop(frame, 0, 0);
}

} // namespace stage
