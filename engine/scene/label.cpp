/*
 * Keeps a text's measured size and its picture in step with the style. Setters that change the
 * font, the text or the outline width measure again at once; the others only mark the picture
 * stale. Both prepareToDraw and draw go through getTexture, the one place that rasterises, so
 * several changes between two frames cost one rasterisation.
 */
#include "engine/scene/label.h"

#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

#include <algorithm>
#include <cmath>

namespace stage {

Label* Label::createWithTTF(std::string_view text, std::string_view fontFile, float fontSize,
                            TextAlign align) {
    auto* label = new Label();
    label->autorelease();
    label->m_text = text;
    label->m_fontFile = fontFile;
    label->m_fontSize = fontSize;
    label->m_align = align;
    label->restyle();
    return label;
}

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Label::~Label() = default;

// The size follows at once (layout and hit tests read it); the texture waits until it is drawn.
void Label::restyle() {
    // Fonts load at whole sizes: 23.6 and 24.4 both load at 24, while getFontSize still returns
    // the value that was set.
    m_font = Font::load(m_fontFile, static_cast<int>(std::lround(m_fontSize)));
    setContentSize(m_font ? m_font->measure(m_text, m_outlineWidth) : Size());
    m_textureDirty = true;
}

void Label::setString(std::string_view text) {
    if (text == m_text)
        return;
    m_text = text;
    restyle();
}

void Label::setFontFile(std::string_view fontFile) {
    if (fontFile == m_fontFile)
        return;
    m_fontFile = fontFile;
    restyle();
}

void Label::setFontSize(float size) {
    if (size == m_fontSize)
        return;
    m_fontSize = size;
    restyle();
}

void Label::setAlignment(TextAlign align) {
    if (align == m_align)
        return;
    m_align = align;
    // Alignment takes no part in measuring, so the size stands and only the picture is stale.
    m_textureDirty = true;
}

void Label::setTextColor(Color4B color) {
    if (color == m_textColor)
        return;
    m_textColor = color;
    m_textureDirty = true;
}

void Label::enableOutline(Color4B color, int width) {
    width = std::max(width, 0);
    if (color == m_outlineColor && width == m_outlineWidth)
        return;
    bool resized = width != m_outlineWidth;
    m_outlineColor = color;
    m_outlineWidth = width;
    if (resized)
        restyle();
    else
        m_textureDirty = m_textureDirty || width > 0;
}

Texture* Label::getTexture() {
    if (m_textureDirty) {
        // Cleared even when nothing can be rendered, so an empty text or missing font gives null
        // without another try until the next change.
        m_textureDirty = false;
        m_texture.reset();
        if (m_font && !m_text.empty()) {
            m_texture = m_font->render(m_text, m_textColor, m_outlineColor, m_outlineWidth, m_align);
            ++m_rasterCount;
        }
    }
    return m_texture.get();
}

std::size_t Label::prepareToDraw(Renderer& renderer) {
    // Rasterising glyphs (outlines most) costs far more a byte than copying a picture: counted so.
    constexpr std::size_t kTextCostPerByte = 16;
    // Read before getTexture, which clears the flag.
    const bool rasterises = m_textureDirty;
    Texture* texture = getTexture();
    if (!texture)
        return 0;
    return (rasterises ? texture->byteSize() * kTextCostPerByte : 0) + renderer.prepare(*texture);
}

void Label::draw(Renderer& renderer, const AffineTransform& toScene) {
    Texture* texture = getTexture();
    if (!texture)
        return;
    Sprite::drawQuad(renderer, toScene, texture, getContentSize(), TextureCoords{}, getColor(), getOpacity(),
                     BlendFunc::premultiplied());
}

} // namespace stage
