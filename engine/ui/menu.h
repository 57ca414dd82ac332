#pragma once

#include "engine/base/ref.h"
#include "engine/scene/node.h"

#include <initializer_list>

namespace stage {

class EventListenerTouch;
class MenuItemImage;
class Touch;

// Holds menu items and handles their taps. Covers the design area from its lower-left corner (placed
// at the origin unless moved). A menu claims a touch only when it lands on an enabled, shown item and
// then keeps it from everything below; the item looks selected while the finger stays on it, and its
// callback fires when the finger is lifted over it. Menus work while the director is paused.
class Menu : public Node {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItemImage*> items);

    // A disabled menu claims nothing.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    EventListenerTouch* getTouchListener() const { return m_listener; }

protected:
    Menu();

private:
    // The topmost enabled, visible item under the point.
    MenuItemImage* itemAt(Vec2 scenePoint) const;
    bool isTracking(const MenuItemImage& item) const;

    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled(Touch* touch);
    void release();

    EventListenerTouch* m_listener = nullptr;
    RefPtr<MenuItemImage> m_pressed;
    int m_touchId = 0;
    bool m_enabled = true;
};

} // namespace stage
