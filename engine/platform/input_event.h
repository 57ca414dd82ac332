#pragma once

#include "engine/base/math.h"
#include "engine/core/event_dispatcher.h"
#include "engine/platform/key_code.h"

#include <cstdint>

namespace stage {

// What a backend reports to the frame loop, free of any windowing library's types.
struct InputEvent {
    enum class Kind : std::uint8_t { Touch, Key, Background, Foreground, Resize, Quit };

    Kind kind = Kind::Quit;
    // Touch: the phase, the finger (the mouse is finger 0) and where, in window pixels, origin top-left.
    TouchPhase phase = TouchPhase::Began;
    int touchId = 0;
    Vec2 windowPixel;
    // Key: which key, pressed or released.
    KeyCode key = KeyCode::None;
    bool pressed = false;
    // Resize: the window's new size in pixels.
    Size windowSize;

    static InputEvent touch(TouchPhase phase, int id, Vec2 windowPixel) {
        InputEvent e;
        e.kind = Kind::Touch;
        e.phase = phase;
        e.touchId = id;
        e.windowPixel = windowPixel;
        return e;
    }
    static InputEvent keyEvent(KeyCode code, bool isPressed) {
        InputEvent e;
        e.kind = Kind::Key;
        e.key = code;
        e.pressed = isPressed;
        return e;
    }
    static InputEvent lifecycle(Kind kind) {
        InputEvent e;
        e.kind = kind;
        return e;
    }
    static InputEvent resize(Size size) {
        InputEvent e;
        e.kind = Kind::Resize;
        e.windowSize = size;
        return e;
    }
};

} // namespace stage
