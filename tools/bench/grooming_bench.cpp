// The grooming scene under a fast drag: the spray held and moved 200 units every frame, so each frame
// erases about 200 stamps of 88 x 88 into the canvas and draws the whole scene. With the null renderer
// the time is the engine's and the game's alone; the GL run adds the driver and the rasteriser.
#include "app/game_state.h"
#include "salon/Make_NEW_Beard.h"

#include "engine/backend/headless/headless_loop.h"
#include "engine/core/director.h"
#include "engine/platform/audio.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/recording_audio.h"
#include "engine/render/gles2_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace stage;

// Far above the jaw's probes: the step never completes, however long the drag.
constexpr Vec2 kLeft{200, 700};
constexpr Vec2 kRight{400, 700};

void fastDrag(benchmark::State& state, Renderer* renderer, bool finish) {
    FileUtils::shared().setAssetFolder(QUILLMERE_ASSETS);
    RecordingAudio audio;
    Audio::setShared(&audio);
    isIphone5 = true;
    i5_Height = 120;
    {
        HeadlessLoop loop(renderer);
        Scene* scene = Make_NEW_Beard::createScene();
        Director::shared().runWithScene(scene);
        auto* beard = dynamic_cast<Make_NEW_Beard*>(scene->getChildren().at(0).get());
        loop.wait(1.6);
        loop.touchDown(beard->convertToWorldSpace({401, 95}));
        loop.frames(1);
        loop.touchMove(beard->convertToWorldSpace(kLeft));
        loop.frames(1);
        bool right = true;
        long stamps = 0;
        long quads = 0;
        auto* counting = dynamic_cast<NullRenderer*>(&loop.renderer());
        for (auto _ : state) {
            loop.touchMove(beard->convertToWorldSpace(right ? kRight : kLeft));
            right = !right;
            loop.frames(1);
            if (finish)
                glFinish();
            stamps += beard->beardCanvas().lastStrokeStamps();
            if (counting)
                quads += counting->quadsThisFrame();
        }
        if (!beard->isTouching() || beard->probeCount() != 0)
            state.SkipWithError("the drag ended or hit a probe");
        const double frames = static_cast<double>(state.iterations());
        state.counters["stampsPerFrame"] = benchmark::Counter(static_cast<double>(stamps) / frames);
        // The scene's own quads; the stamps go into the canvas before the frame begins.
        if (counting)
            state.counters["quadsPerFrame"] = benchmark::Counter(static_cast<double>(quads) / frames);
        Director::shared().reset();
    }
    TextureCache::shared().clear();
    Audio::setShared(nullptr);
    resetGameState();
}

// The engine's share of a frame: no GL at all.
void BM_GroomingFastDragEngine(benchmark::State& state) {
    fastDrag(state, nullptr, false);
}
BENCHMARK(BM_GroomingFastDragEngine)->Unit(benchmark::kMillisecond);

// The same frames on the offscreen GL context, finished each frame.
void BM_GroomingFastDragGl(benchmark::State& state) {
    std::string why;
    std::unique_ptr<OffscreenContext> context = OffscreenContext::create(&why);
    std::unique_ptr<Gles2Renderer> renderer = context ? Gles2Renderer::create(&why) : nullptr;
    if (!renderer || !renderer->useOffscreenFramebuffer(768, 1024)) {
        state.SkipWithError(("no GL context: " + why).c_str());
        return;
    }
    fastDrag(state, renderer.get(), true);
}
BENCHMARK(BM_GroomingFastDragGl)->Unit(benchmark::kMillisecond);

} // namespace
