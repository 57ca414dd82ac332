/*
 * Creates key listeners autoreleased, so a caller must retain or register them.
 */
#include "engine/core/event_listener_key.h"

namespace stage {

EventListenerKey* EventListenerKey::create() {
    return autoreleased(new EventListenerKey());
}

} // namespace stage
