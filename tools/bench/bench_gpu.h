#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace stage {
class Gles2Renderer;
class OffscreenContext;
} // namespace stage

// The one offscreen GL context and renderer of the whole benchmark run (one GL renderer may be alive
// at a time), made by the first benchmark that asks, drawing into a 768 x 1024 framebuffer.
struct BenchGpu {
    std::unique_ptr<stage::OffscreenContext> context;
    std::unique_ptr<stage::Gles2Renderer> renderer;
    std::string error;

    static BenchGpu& get();

private:
    BenchGpu();
};

// The renderer, or null after marking the benchmark skipped when there is no GL here.
stage::Gles2Renderer* benchRenderer(benchmark::State& state);
