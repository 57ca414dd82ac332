#include "engine/core/event_listener_touch.h"

namespace stage {

EventListenerTouch* EventListenerTouch::create() {
    auto* listener = new EventListenerTouch();
    listener->autorelease();
    return listener;
}

} // namespace stage
