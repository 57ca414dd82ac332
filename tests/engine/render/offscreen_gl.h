#pragma once

#include "engine/render/gles2_renderer.h"
#include "engine/render/offscreen_context.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace stage::testing {

// An offscreen GL context with a renderer drawing into a frame of its own. The renderer goes first,
// while its context can still delete what it made.
struct OffscreenGl {
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<Gles2Renderer> renderer;

    // Empty when both are there; the reason where no GL context can be made here at all, for the caller
    // to skip. A context whose renderer or frame cannot be made fails the test.
    std::string open(int width, int height) {
        std::string why;
        context = OffscreenContext::create(&why);
        if (!context)
            return why;
        renderer = Gles2Renderer::create(&why);
        if (!renderer)
            ADD_FAILURE() << "no renderer on a working context: " << why;
        else if (!renderer->useOffscreenFramebuffer(width, height)) {
            ADD_FAILURE() << "no " << width << " x " << height << " frame";
            renderer.reset();
        }
        return {};
    }

    void close() {
        renderer.reset();
        context.reset();
    }
};

} // namespace stage::testing
