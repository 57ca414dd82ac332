#pragma once

#include "engine/backend/sdl/sdl_input.h"
#include "engine/base/math.h"

#include <functional>
#include <memory>
#include <string>

namespace stage {

// The desktop window: resizable, with a GL ES 2 context current on the calling thread and vsync on.
// Its events come out as engine input.
class SdlWindow {
public:
    // Null (with `error` set) when no window or GL ES 2 context can be made. The window gets `size`
    // (window pixels), shrunk to fit the screen keeping its shape when the screen is smaller.
    static std::unique_ptr<SdlWindow> create(const std::string& title, Size size,
                                             std::string* error = nullptr);
    ~SdlWindow();

    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The largest size of the wanted shape that fits the usable screen area (the wanted size itself
    // when it fits).
    static Size fitToScreen(Size wanted, Size screen);

    // In window pixels, the unit mouse positions use.
    Size size() const;
    // The GL framebuffer in device pixels (larger than size() on high-density screens).
    void drawableSize(int& width, int& height) const;
    bool hasVsync() const { return m_vsync; }

    // Gets each window event before the game and returns true for the events it takes.
    using EventFilter = std::function<bool(const SDL_Event& event)>;

    // The next event that means something to the game; false when none is waiting. Events `filter`
    // takes go no further.
    bool pollEvent(InputEvent& out, const EventFilter& filter = {});
    void swapBuffers();

private:
    struct Handles;
    explicit SdlWindow(std::unique_ptr<Handles> handles);

    std::unique_ptr<Handles> m_handles;
    SdlInput m_input;
    bool m_vsync = false;
};

} // namespace stage
