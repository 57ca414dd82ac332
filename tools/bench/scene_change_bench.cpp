// The worst frame of every scene change along a walk through the game's screens, as a player goes:
// the frame that builds the next screen (and loads its pictures), then every frame of the fade, while
// the screen coming in is readied (pictures uploaded, texts rasterised) a budget a frame.
// With the null renderer the engine's time is the game thread's CPU time; on software GL it is the
// frame's wall time outside GL and EGL calls (what the driver does with an upload is not the engine's).
#include "bench_clock.h"
#include "bench_gpu.h"
#include "gl_timing.h"

#include "every_screen.h"

#include "app/GameApplication.h"
#include "app/game_state.h"

#include "engine/backend/headless/headless_loop.h"
#include "engine/core/director.h"
#include "engine/core/engine.h"
#include "engine/core/transition_fade.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/recording_audio.h"
#include "engine/platform/recording_host.h"
#include "engine/platform/settings_store.h"
#include "engine/render/gles2_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace stage;

using bench_clock::threadSeconds;
using bench_clock::wallSeconds;

// Along the screen map: into each part of the game and back out, so some screens come again.
const std::vector<std::string>& route() {
    static const std::vector<std::string> screens = {
        "Main_Screen",      "Level_screen",     "Make_NEW_Beard",   "Level_screen",     "Dressup_Boy",
        "Level_screen",     "Main_Screen1",     "Levle_Screen",     "HelloWorld",       "Levle_Screen",
        "MainLevleScreen",  "LevelScreenWhell", "WhellPlayArea",    "LevelScreenWhell", "PlayArea",
        "LevelScreenWhell", "Crsy_Circle",      "LevelScreenWhell", "MainLevleScreen",  "Main_Screen1",
        "Main_Screen",
    };
    return screens;
}

const ScreenFactory* screenNamed(const std::string& name) {
    for (const ScreenFactory& screen : everyScreen())
        if (name == screen.name)
            return &screen;
    return nullptr;
}

constexpr float kFade = 0.5f;

void walkTheRoute(benchmark::State& state, Gles2Renderer* gl) {
    Engine engine;
    SettingsStore::shared().openInMemory();
    resetGameState();
    FileUtils::shared().setAssetFolder(QUILLMERE_ASSETS);
    RecordingAudio audio;
    RecordingHost host;
    engine.setAudio(&audio);
    engine.setHostCalls(&host);
    {
        HeadlessLoop loop(gl);
        applicationMain();
        loop.launch(*theApplication());
        loop.frames(1);
        std::vector<double> worst;
        double worstOfAll = 0.0;
        std::string worstChange;
        gl_timing::setEnabled(gl != nullptr);
        for (auto _ : state) {
            worst.clear();
            std::string from = "start";
            for (const std::string& name : route()) {
                const ScreenFactory* screen = screenNamed(name);
                if (!screen) {
                    state.SkipWithError(("no screen class " + name).c_str());
                    break;
                }
                WhichLevel = 1;
                ChoiseLevel = 2;
                choise_cirlce = 1;
                double change = 0.0;
                // The build frame, then the fade to its end.
                const int frames = static_cast<int>(kFade * 60.0f) + 2;
                for (int i = 0; i < frames; ++i) {
                    const double c0 = threadSeconds(), w0 = wallSeconds(), g0 = gl_timing::insideSeconds();
                    if (i == 0)
                        Director::shared().replaceScene(TransitionFade::create(kFade, screen->createScene()));
                    loop.frames(1);
                    const double engineSeconds =
                        gl ? (wallSeconds() - w0) - (gl_timing::insideSeconds() - g0) : threadSeconds() - c0;
                    change = std::max(change, engineSeconds * 1e3);
                }
                worst.push_back(change);
                if (change > worstOfAll) {
                    worstOfAll = change;
                    worstChange = from + " > " + name;
                }
                from = name;
            }
        }
        gl_timing::setEnabled(false);
        // Each change's worst frame, in the route's order ("c07_Main_Screen1": the seventh change, into
        // that screen).
        for (std::size_t i = 0; i < worst.size(); ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "c%02zu_%s", i + 1, route()[i].c_str());
            state.counters[name] = worst[i];
        }
        std::sort(worst.begin(), worst.end());
        if (!worst.empty()) {
            state.counters["worst_frame_ms"] = worst.back();
            state.counters["median_change_worst_ms"] = worst[worst.size() / 2];
        }
        state.SetLabel("worst: " + worstChange);
        const TextureCache::Memory memory = TextureCache::shared().memory();
        state.counters["pictures_decoded_mb"] = static_cast<double>(memory.decodedBytes) / (1 << 20);
        state.counters["pictures_gpu_mb"] = static_cast<double>(memory.gpuBytes) / (1 << 20);
        state.counters["pictures_pooled_mb"] = static_cast<double>(memory.pooledBytes) / (1 << 20);
        engine.shutDown();
    }
    resetGameState();
}

void BM_SceneChangeEngine(benchmark::State& state) {
    walkTheRoute(state, nullptr);
}
BENCHMARK(BM_SceneChangeEngine)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SceneChangeGl(benchmark::State& state) {
    if (Gles2Renderer* renderer = benchRenderer(state))
        walkTheRoute(state, renderer);
}
BENCHMARK(BM_SceneChangeGl)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
