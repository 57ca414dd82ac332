#include "engine/backend/sdl/window_loop.h"

#include "engine/backend/input_delivery.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/director.h"
#include "engine/platform/input_event.h"
#include "engine/render/gles2_renderer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace stage {

namespace {

using Clock = std::chrono::steady_clock;

// A frame that took longer (a drag of the window, a debugger stop) still advances the game this much.
constexpr double kMaxFrameSeconds = 0.1;
// Frames a little early still count, so vsync jitter does not skip a frame.
constexpr double kEarlyFrameSlack = 0.9;

} // namespace

void useWindowDrawable(SdlWindow& window, Gles2Renderer& renderer) {
    int width = 0;
    int height = 0;
    window.drawableSize(width, height);
    renderer.useWindowFramebuffer(width, height);
}

void runWindowLoop(SdlWindow& window, Gles2Renderer& renderer, Application& app,
                   const SdlWindow::EventFilter& filter) {
    Director& director = Director::shared();
    const double interval = director.animationInterval();
    Clock::time_point last = Clock::now();
    while (!director.isEnded()) {
        InputEvent event;
        while (window.pollEvent(event, filter)) {
            if (!deliverInput(event, &app)) {
                director.end();
                return;
            }
            if (event.kind == InputEvent::Kind::Resize)
                useWindowDrawable(window, renderer);
        }
        const Clock::time_point now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        if (elapsed < interval * kEarlyFrameSlack) {
            std::this_thread::sleep_for(std::chrono::duration<double>(interval - elapsed));
            continue;
        }
        last = now;
        director.mainLoop(static_cast<float>(std::min(elapsed, kMaxFrameSeconds)));
        window.swapBuffers();
    }
}

} // namespace stage
