#pragma once

#include "engine/core/event_listener.h"

#include <functional>

namespace stage {

class Touch;

// One finger at a time. onTouchBegan returns whether this listener claims the touch; only a claiming
// listener hears the touch's moves, end or cancel.
class EventListenerTouch : public EventListener {
public:
    static EventListenerTouch* create();

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

    // A swallowing listener that claims a touch keeps it from the listeners below.
    void setSwallowTouches(bool swallow) { m_swallowTouches = swallow; }
    bool isSwallowTouches() const { return m_swallowTouches; }

private:
    EventListenerTouch() : EventListener(Type::Touch) {}

    bool m_swallowTouches = false;
};

} // namespace stage
