#pragma once

#include "engine/scene/sprite.h"

#include <functional>
#include <string>
#include <string_view>

namespace stage {

// A tappable picture inside a Menu: the normal picture, and the selected one while a finger holds it.
// Its box is the normal picture's. Opacity and tint apply to both pictures (not to children).
class MenuItemImage : public Sprite {
public:
    using Callback = std::function<void(MenuItemImage* sender)>;

    // A missing picture shows its placeholder, of the content's size; one the content does not list
    // gives an item of size 0, which nothing can hit.
    static MenuItemImage* create(std::string_view normalImage, std::string_view selectedImage,
                                 Callback callback = {});

    void setCallback(Callback callback) { m_callback = std::move(callback); }

    // A disabled item is never pressed and never fires.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // The pressed look (the menu switches it).
    void selected() { m_selected = true; }
    void unselected() { m_selected = false; }
    bool isSelected() const { return m_selected; }

    // Fires the callback when enabled.
    void activate();

    Texture* getSelectedTexture() const { return m_selectedTexture.get(); }
    const std::string& getSelectedImageName() const { return m_selectedImageName; }

    void draw(Renderer& renderer, const AffineTransform& toScene) override;
    // The other picture is drawn at its own size, which may reach past the box.
    bool drawsInsideContentBox() const override {
        return !(m_selected && m_selectedTexture) && Sprite::drawsInsideContentBox();
    }
    bool opaqueBox(Rect& box) const override {
        return !(m_selected && m_selectedTexture) && Sprite::opaqueBox(box);
    }

protected:
    MenuItemImage() = default;

private:
    Callback m_callback;
    RefPtr<Texture> m_selectedTexture;
    std::string m_selectedImageName;
    bool m_enabled = true;
    bool m_selected = false;
};

} // namespace stage
