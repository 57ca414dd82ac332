#pragma once

#include "engine/base/math.h"
#include "engine/platform/key_code.h"
#include "engine/platform/touch_phase.h"

#include <cstdint>

namespace stage {

// What a backend reports to the frame loop, free of any windowing library's types.
struct InputEvent {
    enum class Kind : std::uint8_t { Touch, Key, Background, Foreground, Resize, Quit };

    Kind kind = Kind::Quit;
    // Touch: the phase, the finger (the mouse is finger 0) and where, in window pixels, origin top-left;
    // injected input (headless runs) gives the point in design units instead.
    TouchPhase phase = TouchPhase::Began;
    int touchId = 0;
    Vec2 windowPixel;
    bool inDesignUnits = false;
    Vec2 designPoint;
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
    static InputEvent designTouch(TouchPhase phase, int id, Vec2 designPoint) {
        InputEvent e = touch(phase, id, {});
        e.inDesignUnits = true;
        e.designPoint = designPoint;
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
