#pragma once

#include "engine/platform/input_event.h"

#include <array>
#include <cstdint>

union SDL_Event;

namespace stage {

// Turns SDL events into engine input. The mouse is the single finger (id 0): left button down, drag,
// up; leaving the window while pressed cancels the touch. Real touch fingers get ids from 1. Escape,
// Backspace and AC Back are the back key. Minimising is going to the background, restoring coming back;
// closing the window quits.
class SdlInput {
public:
    static constexpr int kMaxFingers = 10;

    void setWindowSize(Size size) { m_windowSize = size; }
    Size windowSize() const { return m_windowSize; }

    // False when the event means nothing to the game.
    bool translate(const SDL_Event& event, InputEvent& out);

private:
    int fingerSlot(std::int64_t fingerId, bool claim);
    bool inside(Vec2 p) const;
    bool toBackground(bool background, InputEvent& out);

    Size m_windowSize;
    bool m_mouseDown = false;
    Vec2 m_lastMouse;
    bool m_inBackground = false;
    std::array<std::int64_t, kMaxFingers> m_fingers{};
    std::array<bool, kMaxFingers> m_fingerDown{};
};

} // namespace stage
