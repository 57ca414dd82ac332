/*
 * Turns one backend event into calls on the director, the app or the settings store. Touches and
 * keys are only queued on the director, while background, foreground and resize act at once. The
 * result is false for Quit alone, telling the caller to end.
 */
#include "engine/backend/input_delivery.h"

#include "engine/core/director.h"
#include "engine/platform/application.h"
#include "engine/platform/input_event.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/view.h"

namespace stage {

bool deliverInput(const InputEvent& event, Application* app) {
    Director& director = Director::shared();
    View* view = director.view();
    switch (event.kind) {
    case InputEvent::Kind::Touch: {
        Vec2 at = event.designPoint;
        // Without a view there is nothing to convert with, so the pixel position is passed on as
        // it is.
        if (!event.inDesignUnits)
            at = view ? view->windowToDesign(event.windowPixel) : event.windowPixel;
        director.queueTouch(event.phase, event.touchId, at);
        break;
    }
    case InputEvent::Kind::Key:
        director.queueKey(event.key, event.pressed);
        break;
    case InputEvent::Kind::Background:
        // The app goes first, so settings it changes here are included in the flush.
        if (app)
            app->applicationDidEnterBackground();
        // The system may end a background app without a word.
        SettingsStore::shared().flush();
        break;
    case InputEvent::Kind::Foreground:
        if (app)
            app->applicationWillEnterForeground();
        break;
    case InputEvent::Kind::Resize:
        director.setFrameSize(event.windowSize);
        break;
    case InputEvent::Kind::Quit:
        return false;
    }
    return true;
}

} // namespace stage
