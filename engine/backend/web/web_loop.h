#pragma once

#include "engine/platform/input_event.h"

#include <functional>

namespace stage {

class Application;

// The browser's frame loop: the page calls it once per animation frame. Besides the window's input it
// delivers the page's own: the browser's back navigation as the back key, the page hidden or shown as
// background and foreground.
class WebLoop {
public:
    struct Hooks {
        // At the start of each frame, before its input.
        std::function<void()> beforeFrame;
        // The next input event of the window; false when none is waiting.
        std::function<bool(InputEvent& event)> poll;
        // After input, before the frame (a resize, the storage watch).
        std::function<void(const InputEvent& event)> onInput;
        // After each frame is drawn.
        std::function<void()> afterFrame;
        // The page was hidden (it may be closed without another frame).
        std::function<void()> onHidden;
    };

    // Starts the loop and returns; `app` and what the hooks use must outlive the page. One per page.
    static void start(Application& app, Hooks hooks);
};

} // namespace stage
