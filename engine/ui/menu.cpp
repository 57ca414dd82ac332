/*
 * Lets one listener serve the items of a menu. touchBegan() looks up the item under the finger and
 * keeps it in m_pressed together with the touch id; moves switch that item's look, and the lift or
 * a cancel goes through release(). A set m_pressed means a press is under way, and it holds a
 * reference, so the item outlives its removal from the menu during the press.
 */
#include "engine/ui/menu.h"

#include "engine/base/design_size.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/event_listener_touch.h"
#include "engine/core/touch.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/menu_item_image.h"

namespace stage {

Menu* Menu::create() {
    return autoreleased(new Menu());
}

Menu* Menu::create(std::initializer_list<MenuItemImage*> items) {
    Menu* menu = create();
    for (MenuItemImage* item : items)
        menu->addChild(item);
    return menu;
}

Menu::Menu() {
    setContentSize(kDesignSize);
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);

    m_listener = EventListenerTouch::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch* touch) { return touchBegan(touch); };
    m_listener->onTouchMoved = [this](Touch* touch) { touchMoved(touch); };
    m_listener->onTouchEnded = [this](Touch* touch) { touchEnded(touch); };
    m_listener->onTouchCancelled = [this](Touch* touch) { touchCancelled(touch); };
    // The dispatcher drops the listener when the menu dies.
    EventDispatcher::shared().addListener(m_listener, this);
}

// Goes through the children backwards, so of two overlapping items the later child wins. Children
// of other types, and disabled or hidden items, are passed over, which lets an item beneath them
// be found.
MenuItemImage* Menu::itemAt(Vec2 scenePoint) const {
    const std::vector<RefPtr<Node>>& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(it->get());
        if (item && item->isEnabled() && item->isVisible() && hitsContent(*item, scenePoint))
            return item;
    }
    return nullptr;
}

// Checked again on moves and on the lift, because game code may remove, disable or hide the item
// while the finger is down.
bool Menu::isTracking(const MenuItemImage& item) const {
    return item.getParent() == this && item.isEnabled() && item.isVisible();
}

// Does nothing without a pressed item, so callers need not check first. The look is reset before
// the reference is dropped, as that may be the last one.
void Menu::release() {
    if (m_pressed)
        m_pressed->unselected();
    m_pressed.reset();
}

bool Menu::touchBegan(Touch* touch) {
    if (!m_enabled || !isShownWithAncestors(*this))
        return false;
    MenuItemImage* item = itemAt(touch->location());
    if (!item)
        return false;
    // A touch whose end never came (input was off) must not keep the menu busy.
    release();
    m_pressed = item;
    m_touchId = touch->id();
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!m_pressed || touch->id() != m_touchId)
        return;
    // Only the pressed item counts: sliding onto another item does not select that one.
    if (isTracking(*m_pressed) && hitsContent(*m_pressed, touch->location()))
        m_pressed->selected();
    else
        m_pressed->unselected();
}

// m_enabled is not asked here: a menu disabled during a press still finishes that press.
void Menu::touchEnded(Touch* touch) {
    if (!m_pressed || touch->id() != m_touchId)
        return;
    // A reference of its own, since release() drops the menu's. activate() comes last, so its
    // callback finds the press already cleared and may start anything new.
    RefPtr<MenuItemImage> item = m_pressed;
    bool over = isTracking(*item) && hitsContent(*item, touch->location());
    release();
    if (over)
        item->activate();
}

void Menu::touchCancelled(Touch* touch) {
    if (touch->id() == m_touchId)
        release();
}

} // namespace stage
