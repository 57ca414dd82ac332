/*
 * Shows a texture, part of one, or a plain coloured rectangle as a single quad. The texture
 * setters and factories lead to showTexture(), which stores picture and rectangle, refreshes the
 * cached texture coordinates and sizes the node to match. draw() then passes that state to
 * drawQuad(), which needs nothing from the sprite but its arguments.
 */
#include "engine/scene/sprite.h"

#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

#include <utility>

namespace stage {

Sprite* Sprite::create() {
    return autoreleased(new Sprite());
}

Sprite* Sprite::create(std::string_view file) {
    Sprite* sprite = create();
    sprite->setTexture(file);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    Sprite* sprite = create();
    sprite->showTexture(texture, rect);
    return sprite;
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

void Sprite::setTexture(std::string_view file) {
    Texture* texture = TextureCache::shared().texture(file);
    setTexture(texture);
    // Must follow setTexture(), which overwrites the name with the texture's own or clears it;
    // this way the requested name survives even a null texture.
    m_imageName = file;
}

void Sprite::setTexture(Texture* texture) {
    showTexture(texture, texture ? Rect({0, 0}, texture->size()) : Rect());
}

void Sprite::showTexture(Texture* texture, const Rect& rect) {
    m_texture = texture;
    // Assigned, not built anew: a frame animation changes pictures every few frames, and the name's
    // storage is then reused rather than allocated each time.
    if (texture)
        m_imageName = texture->name();
    else
        m_imageName.clear();
    m_solid = false;
    m_rect = rect;
    updateCoords();
    setContentSize(rect.size);
}

void Sprite::setTextureRect(const Rect& rect) {
    m_rect = rect;
    // Without a texture the rectangle is drawn as solid colour. showTexture() resets this flag, so
    // set the rectangle after clearing the texture.
    m_solid = !m_texture;
    updateCoords();
    setContentSize(rect.size);
}

void Sprite::updateCoords() {
    m_coords = {};
    if (!m_texture)
        return;
    const float w = static_cast<float>(m_texture->pixelWidth());
    const float h = static_cast<float>(m_texture->pixelHeight());
    if (w <= 0.0f || h <= 0.0f)
        return;
    // On a texture 256 pixels wide, a rectangle from x 64 to 192 gives 0.25 and 0.75. Flipping
    // swaps the two, mirroring the picture without moving the quad.
    float left = m_rect.minX() / w, right = m_rect.maxX() / w;
    float top = m_rect.minY() / h, bottom = m_rect.maxY() / h;
    if (m_flippedX)
        std::swap(left, right);
    if (m_flippedY)
        std::swap(top, bottom);
    m_coords = {left, top, right, bottom};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toScene) {
    if (!m_texture && !m_solid)
        return;
    if (m_texture && (m_texture->pixelWidth() <= 0 || m_texture->pixelHeight() <= 0))
        return;
    drawQuad(renderer, toScene, m_texture.get(), getContentSize(), m_coords, getColor(), getOpacity(),
             m_blend);
}

void Sprite::drawQuad(Renderer& renderer, const AffineTransform& toScene, Texture* texture, Size size,
                      const TextureCoords& coords, Color3B color, std::uint8_t opacity, BlendFunc blend) {
    if (size.width == 0.0f || size.height == 0.0f)
        return;
    auto premultiplied = [opacity](std::uint8_t channel) {
        // Adding 127 rounds to the nearest value: channel 50 at opacity 100 gives 5127 / 255 = 20,
        // where plain division would give 19.
        return static_cast<std::uint8_t>((channel * opacity + 127) / 255);
    };
    Color4B tint(premultiplied(color.r), premultiplied(color.g), premultiplied(color.b), opacity);
    // Strip order: bottom-left, bottom-right, top-left, top-right.
    const Vertex quad[4] = {
        {toScene.apply({0.0f, 0.0f}), coords.left, coords.bottom, tint},
        {toScene.apply({size.width, 0.0f}), coords.right, coords.bottom, tint},
        {toScene.apply({0.0f, size.height}), coords.left, coords.top, tint},
        {toScene.apply({size.width, size.height}), coords.right, coords.top, tint},
    };
    renderer.drawQuad(texture, quad, blend);
}

} // namespace stage
