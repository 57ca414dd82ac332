/*
 * Puts new touch listeners on the heap and returns them autoreleased.
 */
#include "engine/core/event_listener_touch.h"

namespace stage {

EventListenerTouch* EventListenerTouch::create() {
    return autoreleased(new EventListenerTouch());
}

} // namespace stage
