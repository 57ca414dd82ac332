#include "engine/ui/menu_item_image.h"

#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace stage {

MenuItemImage* MenuItemImage::create(std::string_view normalImage, std::string_view selectedImage,
                                     Callback callback) {
    auto* item = new MenuItemImage();
    item->autorelease();
    item->setTexture(normalImage);
    if (!selectedImage.empty()) {
        item->m_selectedTexture = TextureCache::shared().texture(selectedImage);
        item->m_selectedImageName = selectedImage;
    }
    item->m_callback = std::move(callback);
    return item;
}

void MenuItemImage::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled)
        m_selected = false;
}

void MenuItemImage::activate() {
    if (!m_enabled || !m_callback)
        return;
    // The callback may remove the item, or replace it with another callback.
    RefPtr<MenuItemImage> keep(this);
    Callback callback = m_callback;
    callback(this);
}

void MenuItemImage::draw(Renderer& renderer, const AffineTransform& toScene) {
    if (!m_selected || !m_selectedTexture) {
        Sprite::draw(renderer, toScene);
        return;
    }
    // The selected picture at its own size, from the item's lower-left corner.
    drawQuad(renderer, toScene, m_selectedTexture.get(), m_selectedTexture->size(), TextureCoords{},
             getColor(), getOpacity(), getBlendFunc());
}

} // namespace stage
