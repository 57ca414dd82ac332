/*
 * Opens a desktop window with a GL ES 2 context through SDL and feeds SDL's event queue to the
 * engine as input. create() does everything that can fail, in a fixed order (video subsystem,
 * driver check, GL attributes, window, context), and undoes the finished steps itself on a
 * failure. An SdlWindow therefore exists only with both handles valid, and its other methods use
 * them unchecked. The destructor releases the same things in reverse order.
 */
#include "engine/backend/sdl/sdl_window.h"

#include "engine/base/log.h"
#include "engine/platform/view.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace stage {

struct SdlWindow::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

// Takes the smallest of 1 and the two side ratios, so the shape is kept and nothing is enlarged:
// 1000x2000 on 1920x1000 gives min(1, 1.92, 0.5) = 0.5, hence 500x1000. Rounding down keeps the
// result inside the screen. A zero or negative side would make the ratios meaningless, so the
// wanted size comes back unchanged.
Size SdlWindow::fitToScreen(Size wanted, Size screen) {
    if (wanted.width <= 0.0f || wanted.height <= 0.0f || screen.width <= 0.0f || screen.height <= 0.0f)
        return wanted;
    const float scale = std::min({1.0f, screen.width / wanted.width, screen.height / wanted.height});
    return {std::floor(wanted.width * scale), std::floor(wanted.height * scale)};
}

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, Size size, std::string* error) {
    auto failed = [&](const char* what) -> std::unique_ptr<SdlWindow> {
        if (error != nullptr)
            *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return failed("SDL video");
    // With no display SDL falls back to a driver that shows nothing: a game nobody can see is no window.
    // Named in SDL_VIDEODRIVER, such a driver is what was asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // SDL_VIDEODRIVER may hold a list of drivers, so the name is searched for inside it, in any
    // letter case.
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcasestr(asked, driver))) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (error != nullptr)
            *error = std::string("no display; SDL found only its ") + driver + " driver";
        return nullptr;
    }

    // If the bounds of the first display cannot be read, the requested size stands.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        size = fitToScreen(size, {static_cast<float>(usable.w), static_cast<float>(usable.h)});

    const ContextAttributes bits = View::contextAttributes();
    // These must be set before the window is created: SDL picks the window's pixel format from
    // them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, bits.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, bits.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, bits.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, bits.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, bits.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, bits.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (bits.multisamplingCount > 0) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, bits.multisamplingCount);
    }

    auto handles = std::make_unique<Handles>();
    handles->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       static_cast<int>(size.width), static_cast<int>(size.height),
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (handles->window == nullptr) {
        // The error text is taken before the cleanup, whose SDL calls could replace it.
        auto result = failed("window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return result;
    }
    handles->context = SDL_GL_CreateContext(handles->window);
    if (handles->context == nullptr) {
        auto result = failed("GL ES 2 context");
        SDL_DestroyWindow(handles->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return result;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow(std::move(handles)));
    // Needs the current context that SDL_GL_CreateContext has just set. A refusal is not fatal: it
    // is logged and kept for hasVsync().
    window->m_vsync = SDL_GL_SetSwapInterval(1) == 0;
    if (!window->m_vsync)
        log("window", "no vsync: %s", SDL_GetError());
    window->m_input.setWindowSize(window->size());
    return window;
}

SdlWindow::SdlWindow(std::unique_ptr<Handles> handles) : m_handles(std::move(handles)) {}

SdlWindow::~SdlWindow() {
    SDL_GL_DeleteContext(m_handles->context);
    SDL_DestroyWindow(m_handles->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Size SdlWindow::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_handles->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(m_handles->window, &width, &height);
}

// Events that the filter takes or that translate to nothing are dropped and the loop goes on, so
// false means the queue is empty. An empty filter is tested first, since calling an empty
// std::function throws.
bool SdlWindow::pollEvent(InputEvent& out, const EventFilter& filter) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        if (!(filter && filter(event)) && m_input.translate(event, out))
            return true;
    return false;
}

void SdlWindow::swapBuffers() {
    SDL_GL_SwapWindow(m_handles->window);
}

} // namespace stage
