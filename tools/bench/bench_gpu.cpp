/*
 * Creates the shared GL context and renderer on first use and keeps the reason when either fails.
 */
#include "bench_gpu.h"

#include "engine/render/gles2_renderer.h"
#include "engine/render/offscreen_context.h"

BenchGpu& BenchGpu::get() {
    static BenchGpu gpu;
    return gpu;
}

BenchGpu::BenchGpu() {
    context = stage::OffscreenContext::create(&error);
    if (!context)
        return;
    renderer = stage::Gles2Renderer::create(&error);
    // A renderer without its framebuffer is dropped, so a non-null renderer is ready to draw.
    if (renderer && !renderer->useOffscreenFramebuffer(768, 1024)) {
        error = "no offscreen framebuffer";
        renderer.reset();
    }
}

stage::Gles2Renderer* benchRenderer(benchmark::State& state) {
    BenchGpu& gpu = BenchGpu::get();
    // Skipping does not leave the benchmark function; the caller must return on null.
    if (!gpu.renderer)
        state.SkipWithError(("no GL context: " + gpu.error).c_str());
    return gpu.renderer.get();
}
