#pragma once

#include "engine/core/event_listener.h"
#include "engine/platform/key_code.h"

#include <functional>

namespace stage {

// Key presses and releases (the back key above all).
class EventListenerKey : public EventListener {
public:
    static EventListenerKey* create();

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

private:
    EventListenerKey() : EventListener(Type::Key) {}
};

} // namespace stage
