#pragma once

#include "engine/scene/sprite.h"

#include <functional>
#include <string>
#include <string_view>

namespace stage {

class EventListenerTouch;
class Touch;

// A push button that handles its own touches: the normal picture, and the pressed one while a finger
// holds it. A touch that lands on the button is claimed (and kept from what lies below unless
// swallowing is turned off); lifting the finger over the button gives Ended, anywhere else Canceled.
class Button : public Sprite {
public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    using TouchCallback = std::function<void(Button* sender, TouchEventType type)>;

    // Without a pressed picture the normal one stays while pressed. A missing picture gives a button of
    // size 0, which nothing can hit.
    static Button* create(std::string_view normalImage, std::string_view pressedImage = {});

    void addTouchEventListener(TouchCallback callback) { m_callback = std::move(callback); }

    // A disabled button ignores touches.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Pressed and the finger over it.
    bool isHighlighted() const { return m_highlighted; }

    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;

    Texture* getPressedTexture() const { return m_pressedTexture.get(); }

    void draw(Renderer& renderer, const AffineTransform& toScene) override;
    // The other picture is drawn at its own size, which may reach past the box.
    bool drawsInsideContentBox() const override {
        return !(m_highlighted && m_pressedTexture) && Sprite::drawsInsideContentBox();
    }
    bool opaqueBox(Rect& box) const override {
        return !(m_highlighted && m_pressedTexture) && Sprite::opaqueBox(box);
    }

protected:
    Button();

private:
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled(Touch* touch);
    void notify(TouchEventType type);

    EventListenerTouch* m_listener = nullptr;
    TouchCallback m_callback;
    RefPtr<Texture> m_pressedTexture;
    bool m_enabled = true;
    bool m_pressed = false;
    bool m_highlighted = false;
    int m_touchId = 0;
};

} // namespace stage
