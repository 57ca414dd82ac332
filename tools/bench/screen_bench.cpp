// Every screen of the game at its busiest moment, frame by frame as the headless loop runs it:
// with the null renderer (the engine's and the game's own CPU: update, visit, batch building) and on
// the offscreen software GL context (the whole frame, finished each time). Every screen class the
// game declares is measured; the ones whose busiest moment needs input or effects have it driven
// below, the others are measured through their first second, while their entrance runs.
#include "alloc_count.h"
#include "bench_clock.h"
#include "bench_gpu.h"
#include "gl_timing.h"

#include "every_screen.h"

#include "app/GameApplication.h"
#include "app/celebration.h"
#include "app/game_state.h"
#include "minigames/arcade_effects.h"
#include "salon/Make_NEW_Beard.h"
#include "salon/dressup_rules.h"

#include "engine/backend/headless/headless_loop.h"
#include "engine/core/director.h"
#include "engine/core/engine.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/recording_audio.h"
#include "engine/platform/recording_host.h"
#include "engine/platform/settings_store.h"
#include "engine/render/gles2_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace {

using namespace stage;

using bench_clock::threadSeconds;
using bench_clock::wallSeconds;

// The kernel's peak resident size starts again from the current one.
void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double peakMemoryMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0.0;
}

// Counts the quads of a frame that cover (almost) the whole screen: the layers the rasteriser fills
// edge to edge. Render targets' own drawing is left out.
class FullScreenCounter final : public Renderer {
public:
    int layers() const { return m_layers; }

    void beginFrame(Size designSize, Color4F) override {
        m_size = designSize;
        m_layers = 0;
        m_depth = 0;
    }
    void endFrame() override {}

    void drawQuad(Texture*, const Vertex (&quad)[4], BlendFunc) override {
        if (m_depth > 0)
            return;
        float left = quad[0].position.x, right = left, bottom = quad[0].position.y, top = bottom;
        for (const Vertex& v : quad) {
            left = std::min(left, v.position.x);
            right = std::max(right, v.position.x);
            bottom = std::min(bottom, v.position.y);
            top = std::max(top, v.position.y);
        }
        const float w = std::min(right, m_size.width) - std::max(left, 0.0f);
        const float h = std::min(top, m_size.height) - std::max(bottom, 0.0f);
        if (w > 0 && h > 0 && w * h >= 0.95f * m_size.width * m_size.height)
            ++m_layers;
    }
    void drawTriangles(Texture*, const Vertex*, std::size_t, BlendFunc) override {}
    void pushTarget(RenderTarget&, bool, Color4F) override { ++m_depth; }
    void popTarget() override { --m_depth; }
    void clearTarget(RenderTarget&, Color4F) override {}
    bool readFrame(int& width, int& height, std::uint8_t*, std::size_t) override {
        width = height = 0;
        return false;
    }
    int drawCallsThisFrame() const override { return 0; }

private:
    Size m_size;
    int m_layers = 0;
    int m_depth = 0;
};

// The running screen as the benchmark drives it.
struct Play {
    HeadlessLoop& loop;
    Scene* scene = nullptr;
    // Where a moment's drag circles, on the screen.
    Vec2 anchor{};

    Node* layer() const { return scene->getChildren().empty() ? scene : scene->getChildren().at(0).get(); }
    // A point of the screen layer's own (unsqueezed) coordinates on the screen.
    Vec2 onScreen(Vec2 layerPoint) const { return layer()->convertToWorldSpace(layerPoint); }
    void tapLayer(Vec2 layerPoint) {
        loop.tap(onScreen(layerPoint));
        loop.frames(1);
    }
};

struct Moment {
    // The globals the menus leave set on the way there.
    std::function<void()> before = nullptr;
    // Seconds of the scene's life before its busiest frames begin.
    double lead = 0.0;
    // Input and effects that make the moment, after the lead.
    std::function<void(Play&)> prepare = nullptr;
    // Input before measured frame i (counted from the moment's start).
    std::function<void(Play&, int)> drive = nullptr;
    // Measured frames before the scene is built anew; 0: the moment lasts as long as it is driven.
    int frames = 60;
    // A figure of the frame just run, reported per frame as `perFrameName`.
    std::function<double(Play&)> perFrame = nullptr;
    const char* perFrameName = nullptr;
    // Says what went wrong when the moment did not hold.
    std::function<std::string(Play&)> check = nullptr;
};

// Particles alive under the node.
double particlesUnder(const Node* node) {
    double n = 0;
    for (const auto& child : node->getChildren()) {
        if (const auto* particles = dynamic_cast<const ParticleSystem*>(child.get()))
            n += static_cast<double>(particles->getParticleCount());
        n += particlesUnder(child.get());
    }
    return n;
}

// The arcade games' break-up burst in the middle of the screen and the four best-score sparkles
// over the play, all alight once the measured frames begin.
void burstAndSparkles(Play& play, const char* burstPicture) {
    addBurst(play.layer(), burstPicture, {384.0f, 512.0f}, 1000);
    std::array<ParticleSystem*, 4> sparkles{};
    fireCelebrationSparkles(play.layer(), sparkles, 0.0f, 0.25f, 1001);
    play.loop.wait(1.0);
}

const std::map<std::string, Moment>& busiestMoments() {
    static const std::map<std::string, Moment> moments = [] {
        std::map<std::string, Moment> m;
        // The logo's wave and the turning timer, until just before the next screen is asked for.
        m["LoadingScreen"] = {.frames = 180};
        // The poster slides in (0.3 s to 1.1 s) over the title while the more-games rays turn.
        m["Main_Screen"] = {.lead = 0.3, .frames = 48};
        // A stroke in progress on the last level in master mode (the countdown runs): the finger
        // circles its first dot, so the drag line is drawn anew every frame.
        m["HelloWorld"] = {
            .before = [] { WhichLevel = 20, timer_work = true; },
            .prepare =
                [](Play& play) {
                    for (const auto& child : play.layer()->getChildren())
                        if (auto* dot = dynamic_cast<Sprite*>(child.get());
                            dot && dot->getImageName() == "main_Dot.png") {
                            play.anchor = play.layer()->convertToWorldSpace(dot->getPosition());
                            play.loop.touchDown(play.anchor);
                            play.loop.frames(1);
                            return;
                        }
                },
            .drive =
                [](Play& play, int i) {
                    const float a = 0.35f * static_cast<float>(i);
                    play.loop.touchMove(play.anchor + Vec2{45.0f * std::cos(a), 45.0f * std::sin(a)});
                },
            .frames = 120,
            // The drag line's vertices (the second of the three drawing nodes): 0 when no stroke runs.
            .perFrame =
                [](Play& play) {
                    int k = 0;
                    for (const auto& child : play.layer()->getChildren())
                        if (const auto* lines = dynamic_cast<const DrawNode*>(child.get()); lines && k++ == 1)
                            return static_cast<double>(lines->vertexCount());
                    return 0.0;
                },
            .perFrameName = "dragVertices",
        };
        // Mid-play at the hardest difficulty, with a burst and the sparkles.
        m["PlayArea"] = {
            .before = [] { WhichLevel = 3, ChoiseLevel = 2; },
            .lead = 0.5,
            .prepare = [](Play& play) { burstAndSparkles(play, "Particle_Obj_1.png"); },
            .drive =
                [](Play& play, int i) {
                    if (i % 20 == 0)
                        play.loop.touchDown(play.onScreen({200, 400}));
                    else if (i % 20 == 1)
                        play.loop.touchUp(play.onScreen({200, 400}));
                },
            .perFrame = [](Play& play) { return particlesUnder(play.layer()); },
            .perFrameName = "particles",
        };
        // The dot dropped and the ring of six colours turning under a held finger.
        m["WhellPlayArea"] = {
            .before = [] { WhichLevel = 3; },
            .lead = 0.3,
            .prepare =
                [](Play& play) {
                    play.loop.touchDown(play.onScreen({200, 400}));
                    play.loop.frames(1);
                    burstAndSparkles(play, "PlayareaParti_1.png");
                },
            .perFrame = [](Play& play) { return particlesUnder(play.layer()); },
            .perFrameName = "particles",
        };
        m["Crsy_Circle"] = {
            .before = [] { choise_cirlce = 1; },
            .lead = 0.5,
            .prepare = [](Play& play) { burstAndSparkles(play, "PlayareaParti_1.png"); },
            .perFrame = [](Play& play) { return particlesUnder(play.layer()); },
            .perFrameName = "particles",
        };
        // The spray held and moved 200 units every frame, far above the jaw's probes: each frame
        // erases about 200 stamps into the beard's canvas.
        m["Make_NEW_Beard"] = {
            .lead = 1.6,
            .prepare =
                [](Play& play) {
                    play.loop.touchDown(play.onScreen({401, 95}));
                    play.loop.frames(1);
                    // Round the jaw, not across it: the tool is tested along each move.
                    for (Vec2 p : {Vec2{700, 95}, Vec2{700, 700}, Vec2{200, 700}}) {
                        play.loop.touchMove(play.onScreen(p));
                        play.loop.frames(1);
                    }
                },
            .drive =
                [](Play& play, int i) {
                    play.loop.touchMove(play.onScreen(i % 2 == 0 ? Vec2{400, 700} : Vec2{200, 700}));
                },
            .frames = 0,
            .perFrame =
                [](Play& play) {
                    auto* beard = dynamic_cast<Make_NEW_Beard*>(play.layer());
                    return beard ? static_cast<double>(beard->beardCanvas().lastStrokeStamps()) : 0.0;
                },
            .perFrameName = "stampsPerFrame",
            .check =
                [](Play& play) {
                    auto* beard = dynamic_cast<Make_NEW_Beard*>(play.layer());
                    return beard && beard->isTouching() && beard->probeCount() == 0
                               ? std::string()
                               : std::string("the drag ended or hit a probe");
                },
        };
        // The brush painting the beard's colour in, to and fro along a line across it.
        m["Dressup_Boy"] = {
            .lead = 2.0,
            .prepare =
                [](Play& play) {
                    for (auto [category, k] : {std::pair{kBeardCategory, 0}, std::pair{kColourCategory, 1}}) {
                        play.tapLayer({122.0f + 180.0f * static_cast<float>(category), 105.0f});
                        play.loop.wait(2.1);
                        play.tapLayer(thumbnailPosition(k));
                        play.loop.wait(2.6);
                    }
                    play.tapLayer({624, 442});
                    play.loop.wait(0.6);
                    play.loop.touchDown(play.onScreen({480, 360}));
                    play.loop.frames(1);
                },
            .drive =
                [](Play& play, int i) {
                    const int k = i % 16;
                    const float x = k < 8 ? 460.0f - 20.0f * static_cast<float>(k)
                                          : 300.0f + 20.0f * static_cast<float>(k - 8);
                    play.loop.touchMove(play.onScreen({x, 360}));
                },
            .frames = 0,
        };
        return m;
    }();
    return moments;
}

const Moment& momentOf(const std::string& screen) {
    static const Moment entrance;
    auto it = busiestMoments().find(screen);
    return it == busiestMoments().end() ? entrance : it->second;
}

void measureScreen(benchmark::State& state, const ScreenFactory& screen, Renderer* gl) {
    const Moment& moment = momentOf(screen.name);
    Engine engine;
    SettingsStore::shared().openInMemory();
    resetGameState();
    FileUtils::shared().setAssetFolder(QUILLMERE_ASSETS);
    RecordingAudio audio;
    RecordingHost host;
    engine.setAudio(&audio);
    engine.setHostCalls(&host);
    resetPeakMemory();
    {
        HeadlessLoop loop(gl);
        applicationMain();
        loop.launch(*theApplication());
        loop.frames(1);
        Play play{loop, nullptr, {}};
        auto start = [&] {
            // As the menus leave them on the way there: the first level, page and difficulty.
            WhichLevel = 1;
            ChoiseLevel = 2;
            choise_cirlce = 1;
            if (moment.before)
                moment.before();
            play.scene = screen.createScene();
            // The way there is visited without pixels, as headless runs do (canvases still draw).
            Director::shared().setDrawsEveryFrame(false);
            Director::shared().replaceScene(play.scene);
            loop.frames(1);
            loop.wait(moment.lead);
            if (moment.prepare)
                moment.prepare(play);
            Director::shared().setDrawsEveryFrame(true);
        };
        start();

        // The full-screen layers, counted once in a run of the moment of its own.
        const int countAt = moment.frames > 0 ? moment.frames / 2 : 30;
        for (int i = 0; i <= countAt; ++i) {
            if (moment.drive)
                moment.drive(play, i);
            loop.frames(1);
        }
        FullScreenCounter counter;
        Director::shared().setRenderer(&counter);
        Director::shared().drawFrame();
        Director::shared().setRenderer(&loop.renderer());
        start();

        const auto* counting = dynamic_cast<const NullRenderer*>(&loop.renderer());
        double cpu = 0.0, wall = 0.0, inside = 0.0, finish = 0.0, perFrame = 0.0, quads = 0.0, blended = 0.0;
        const auto* gles2 = dynamic_cast<const Gles2Renderer*>(gl);
        const std::uint64_t callsBefore = gl_timing::calls();
        const std::uint64_t allocationsBefore = alloc_count::allocations();
        int i = 0;
        gl_timing::setEnabled(gl != nullptr);
        double cpuFrom = threadSeconds();
        for (auto _ : state) {
            if (moment.frames > 0 && i == moment.frames) {
                state.PauseTiming();
                cpu += threadSeconds() - cpuFrom;
                start();
                i = 0;
                cpuFrom = threadSeconds();
                state.ResumeTiming();
            }
            if (moment.drive)
                moment.drive(play, i);
            const double w0 = wallSeconds(), g0 = gl_timing::insideSeconds();
            const double b0 = gles2 ? gles2->blendedPixels() : 0.0;
            alloc_count::setCounting(true);
            loop.frames(1);
            alloc_count::setCounting(false);
            if (gles2)
                blended += gles2->blendedPixels() - b0;
            const double w1 = wallSeconds(), g1 = gl_timing::insideSeconds();
            wall += w1 - w0;
            inside += g1 - g0;
            if (gl) {
                glFinish();
                finish += wallSeconds() - w1;
            }
            if (moment.perFrame)
                perFrame += moment.perFrame(play);
            if (counting)
                quads += counting->quadsThisFrame();
            ++i;
        }
        cpu += threadSeconds() - cpuFrom;
        gl_timing::setEnabled(false);
        if (moment.check)
            if (const std::string problem = moment.check(play); !problem.empty())
                state.SkipWithError(problem.c_str());
        if (Director::shared().runningScene() != play.scene)
            state.SkipWithError("the screen left before its moment ended");

        // Per frame, in ms. The null renderer's run: the game thread's CPU time and the frame's wall
        // time. The GL run: the frame's wall time outside GL and EGL calls (the engine's share), inside
        // them (the driver's on the game thread, its waits included) and the whole frame finished;
        // the game thread's CPU time has the driver's own work on that thread in it.
        const double frames = static_cast<double>(state.iterations());
        auto ms = [frames](double seconds) { return seconds / frames * 1e3; };
        if (gl) {
            state.counters["engine_ms"] = ms(wall - inside);
            state.counters["gl_ms"] = ms(inside + finish);
            state.counters["frame_ms"] = ms(wall + finish);
            state.counters["thread_cpu_ms"] = ms(cpu);
            state.counters["gl_calls"] = static_cast<double>(gl_timing::calls() - callsBefore) / frames;
            // Pixels blended per frame, on screen and in render targets (a canvas stroke's stamps).
            state.counters["blended_px"] = blended / frames;
        } else {
            state.counters["engine_cpu_ms"] = ms(cpu);
            state.counters["engine_ms"] = ms(wall);
            state.counters["quadsPerFrame"] = quads / frames;
        }
        state.counters["fullScreenLayers"] = counter.layers();
        // The frames' own heap allocations (update, visit, batching; the driver's are not counted).
        state.counters["allocsPerFrame"] =
            static_cast<double>(alloc_count::allocations() - allocationsBefore) / frames;
        if (moment.perFrameName)
            state.counters[moment.perFrameName] = perFrame / frames;
        state.counters["peak_rss_mb"] = peakMemoryMb();
        // The pictures' bytes at the end (4 a pixel): decoded in memory, on the GPU, pooled, and the
        // ones from files on the GPU, which keeping their pixels after the upload would hold twice.
        const TextureCache::Memory pictures = TextureCache::shared().memory();
        auto mb = [](std::size_t bytes) { return static_cast<double>(bytes) / (1 << 20); };
        state.counters["pictures_decoded_mb"] = mb(pictures.decodedBytes);
        state.counters["pictures_gpu_mb"] = mb(pictures.gpuBytes);
        state.counters["pictures_pooled_mb"] = mb(pictures.pooledBytes);
        state.counters["pictures_uploaded_files_mb"] = mb(pictures.uploadedFileBytes);
        engine.shutDown();
    }
    resetGameState();
}

// Measured frames per run: each run builds its screen once (or once per stretch) and plays to the
// moment, which takes longer than the frames themselves on GL.
constexpr int kEngineFrames = 600;
constexpr int kGlFrames = 120;

// One benchmark per screen class and renderer: BM_ScreenEngine/<class> with the null renderer,
// BM_ScreenGl/<class> on software GL.
const bool registered = [] {
    for (const ScreenFactory& screen : everyScreen()) {
        benchmark::RegisterBenchmark(
            (std::string("BM_ScreenEngine/") + screen.name).c_str(),
            [&screen](benchmark::State& state) { measureScreen(state, screen, nullptr); })
            ->Iterations(kEngineFrames)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_ScreenGl/") + screen.name).c_str(),
                                     [&screen](benchmark::State& state) {
                                         if (Gles2Renderer* renderer = benchRenderer(state))
                                             measureScreen(state, screen, renderer);
                                     })
            ->Iterations(kGlFrames)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    // A moment whose screen was renamed or removed would never be measured: it shows as skipped.
    for (const auto& [name, moment] : busiestMoments())
        if (std::none_of(everyScreen().begin(), everyScreen().end(),
                         [&name](const ScreenFactory& screen) { return name == screen.name; }))
            benchmark::RegisterBenchmark((std::string("BM_ScreenGone/") + name).c_str(),
                                         [](benchmark::State& state) {
                                             state.SkipWithError("no screen class of this name");
                                             for (auto _ : state) {
                                             }
                                         });
    return true;
}();

} // namespace
