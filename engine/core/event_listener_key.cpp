#include "engine/core/event_listener_key.h"

namespace stage {

EventListenerKey* EventListenerKey::create() {
    auto* listener = new EventListenerKey();
    listener->autorelease();
    return listener;
}

} // namespace stage
