/*
 * Translates SDL events into the engine's touch, key, resize and lifecycle events, at most one for
 * each SDL event. translate() returns true only when it has filled the output. The mouse press,
 * the finger slots and the background flag are remembered between calls and decide whether an
 * event continues something already begun, so events must be passed in the order they arrive. The
 * window size has to be set before pointer events, because the bounds test and the finger scaling
 * both use it.
 */
#include "engine/backend/sdl/sdl_input.h"

#include <SDL.h>

namespace stage {

namespace {

// Keys not listed become None, which translate() drops.
KeyCode keyCodeOf(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        return KeyCode::Back;
    case SDLK_MENU:
        return KeyCode::Menu;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RETURN:
        return KeyCode::Enter;
    case SDLK_SPACE:
        return KeyCode::Space;
    default:
        return KeyCode::None;
    }
}

} // namespace

// The left and top edges belong to the window, the right and bottom do not: at width 800, x = 799
// is inside and x = 800 is outside.
bool SdlInput::inside(Vec2 p) const {
    return p.x >= 0.0f && p.y >= 0.0f && p.x < m_windowSize.width && p.y < m_windowSize.height;
}

// Looks for the finger among the occupied slots first, so a repeated press reuses its slot. Only a
// press may claim a free one. An eleventh finger gets -1, and its moves and release are then
// dropped too, because it never had a slot.
int SdlInput::fingerSlot(std::int64_t fingerId, bool claim) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (m_fingerDown[i] && m_fingers[i] == fingerId)
            return i;
    if (!claim)
        return -1;
    for (int i = 0; i < kMaxFingers; ++i)
        if (!m_fingerDown[i]) {
            m_fingerDown[i] = true;
            m_fingers[i] = fingerId;
            return i;
        }
    return -1;
}

bool SdlInput::toBackground(bool background, InputEvent& out) {
    // Minimise arrives alongside focus and visibility events; report each change once.
    if (background == m_inBackground)
        return false;
    m_inBackground = background;
    out = InputEvent::lifecycle(background ? InputEvent::Kind::Background : InputEvent::Kind::Foreground);
    return true;
}

bool SdlInput::translate(const SDL_Event& event, InputEvent& out) {
    switch (event.type) {
    case SDL_QUIT:
        out = InputEvent::lifecycle(InputEvent::Kind::Quit);
        return true;
    case SDL_APP_WILLENTERBACKGROUND:
        return toBackground(true, out);
    case SDL_APP_DIDENTERFOREGROUND:
        return toBackground(false, out);
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            out = InputEvent::lifecycle(InputEvent::Kind::Quit);
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
            return toBackground(true, out);
        case SDL_WINDOWEVENT_RESTORED:
            return toBackground(false, out);
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Stored as well as reported, so that later pointer events are measured against the
            // new size.
            m_windowSize = {static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)};
            out = InputEvent::resize(m_windowSize);
            return true;
        case SDL_WINDOWEVENT_LEAVE:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Without a press there is no touch to cancel. Clearing the flag makes the later
            // button release count for nothing, so a touch is not both cancelled and ended.
            if (!m_mouseDown)
                return false;
            m_mouseDown = false;
            out = InputEvent::touch(TouchPhase::Cancelled, 0, m_lastMouse);
            return true;
        default:
            return false;
        }
    case SDL_MOUSEBUTTONDOWN: {
        // Touches also arrive as mouse events; those are handled as fingers below.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || m_mouseDown)
            return false;
        const Vec2 p{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
        // A press outside leaves m_mouseDown false, so the drag and release that follow are
        // ignored as well.
        if (!inside(p))
            return false;
        m_mouseDown = true;
        m_lastMouse = p;
        out = InputEvent::touch(TouchPhase::Began, 0, p);
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown)
            return false;
        const Vec2 p{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
        if (!inside(p)) {
            // The window may keep reporting a captured mouse outside it; the finger left the screen.
            m_mouseDown = false;
            // Reported at the last point inside, since the current one is beyond the window.
            // Coming back with the button still held does not resume the touch; that takes a new
            // press.
            out = InputEvent::touch(TouchPhase::Cancelled, 0, m_lastMouse);
            return true;
        }
        m_lastMouse = p;
        out = InputEvent::touch(TouchPhase::Moved, 0, p);
        return true;
    }
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !m_mouseDown)
            return false;
        m_mouseDown = false;
        const Vec2 p{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
        // A release outside the window ends the touch at the last point inside.
        out = InputEvent::touch(TouchPhase::Ended, 0, inside(p) ? p : m_lastMouse);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Mouse events turned into touches would count the mouse twice.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID)
            return false;
        const int slot = fingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (slot < 0)
            return false;
        // SDL gives finger positions as fractions of the window: 0.5 at width 800 becomes 400.
        const Vec2 p{event.tfinger.x * m_windowSize.width, event.tfinger.y * m_windowSize.height};
        TouchPhase phase = TouchPhase::Moved;
        if (event.type == SDL_FINGERDOWN)
            phase = TouchPhase::Began;
        else if (event.type == SDL_FINGERUP)
            phase = TouchPhase::Ended;
        // Frees the slot for the next finger; its number is still needed for the event below.
        if (phase == TouchPhase::Ended)
            m_fingerDown[slot] = false;
        // Slot 0 becomes id 1, because id 0 is the mouse.
        out = InputEvent::touch(phase, slot + 1, p);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat of a held key is dropped, so one press gives one key-down.
        if (event.key.repeat != 0)
            return false;
        const KeyCode code = keyCodeOf(event.key.keysym.sym);
        if (code == KeyCode::None)
            return false;
        out = InputEvent::keyEvent(code, event.type == SDL_KEYDOWN);
        return true;
    }
    default:
        return false;
    }
}

} // namespace stage
