/*
 * Turns the touches from its listener into button events. touchBegan() claims a finger and stores
 * its id, the later handlers follow that id alone, and notify() hands the step to the callback.
 * m_pressed lasts from the claim to the lift or cancel, while m_highlighted follows whether the
 * finger is over the button and decides which picture draw() shows.
 */
#include "engine/ui/button.h"

#include "engine/core/event_dispatcher.h"
#include "engine/core/event_listener_touch.h"
#include "engine/core/touch.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/hit_test.h"

namespace stage {

Button* Button::create(std::string_view normalImage, std::string_view pressedImage) {
    auto* button = new Button();
    button->autorelease();
    button->setTexture(normalImage);
    if (!pressedImage.empty())
        button->m_pressedTexture = TextureCache::shared().texture(pressedImage);
    return button;
}

Button::Button() {
    m_listener = EventListenerTouch::create();
    m_listener->setSwallowTouches(true);
    // The handlers hold a bare pointer to the button, so the listener must not outlive it.
    m_listener->onTouchBegan = [this](Touch* touch) { return touchBegan(touch); };
    m_listener->onTouchMoved = [this](Touch* touch) { touchMoved(touch); };
    m_listener->onTouchEnded = [this](Touch* touch) { touchEnded(touch); };
    m_listener->onTouchCancelled = [this](Touch* touch) { touchCancelled(touch); };
    // The dispatcher drops the listener when the button dies.
    EventDispatcher::shared().addListener(m_listener, this);
}

void Button::setEnabled(bool enabled) {
    m_enabled = enabled;
    // m_pressed is left alone: a press under way is still followed and ends with Canceled, because
    // touchEnded() also asks for m_enabled.
    if (!enabled)
        m_highlighted = false;
}

void Button::setSwallowTouches(bool swallow) {
    m_listener->setSwallowTouches(swallow);
}

bool Button::isSwallowTouches() const {
    return m_listener->isSwallowTouches();
}

void Button::notify(TouchEventType type) {
    if (!m_callback)
        return;
    // The callback may remove the button or hand it a new callback.
    RefPtr<Button> keep(this);
    // Runs from a copy, since assigning m_callback during the call would destroy the function
    // being run.
    TouchCallback callback = m_callback;
    callback(this, type);
}

bool Button::touchBegan(Touch* touch) {
    if (!m_enabled || !isShownWithAncestors(*this) || !hitsContent(*this, touch->location()))
        return false;
    m_pressed = true;
    m_highlighted = true;
    m_touchId = touch->id();
    notify(TouchEventType::Began);
    return true;
}

void Button::touchMoved(Touch* touch) {
    if (!m_pressed || touch->id() != m_touchId)
        return;
    m_highlighted = m_enabled && hitsContent(*this, touch->location());
    notify(TouchEventType::Moved);
}

void Button::touchEnded(Touch* touch) {
    if (!m_pressed || touch->id() != m_touchId)
        return;
    // Decided by where the finger lifts, not by the last move. The flags are cleared before
    // notify(), so the callback already sees a released button.
    bool over = m_enabled && hitsContent(*this, touch->location());
    m_pressed = false;
    m_highlighted = false;
    notify(over ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Button::touchCancelled(Touch* touch) {
    if (!m_pressed || touch->id() != m_touchId)
        return;
    m_pressed = false;
    m_highlighted = false;
    notify(TouchEventType::Canceled);
}

void Button::draw(Renderer& renderer, const AffineTransform& toScene) {
    if (!m_highlighted || !m_pressedTexture) {
        Sprite::draw(renderer, toScene);
        return;
    }
    // Drawn at the pressed picture's own size, without the sprite's texture rect or flips. With a
    // normal picture of 100x40 and a pressed one of 110x44, the quad is 110x44 but touches still
    // count only within 100x40.
    drawQuad(renderer, toScene, m_pressedTexture.get(), m_pressedTexture->size(), TextureCoords{}, getColor(),
             getOpacity(), getBlendFunc());
}

} // namespace stage
