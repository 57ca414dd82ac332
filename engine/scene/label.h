#pragma once

#include "engine/render/font.h"
#include "engine/scene/node.h"

#include <string>
#include <string_view>

namespace stage {

class Font;
class Texture;

// Text in a TrueType font, with a text colour and an optional outline; centred on its position by
// default. The content size is the text's real size (an outline widens it by its width on each side).
// The text is drawn into a texture again only when the text or its style change. A missing font gives
// an empty label of size 0.
class Label : public Node {
public:
    static Label* createWithTTF(std::string_view text, std::string_view fontFile, float fontSize,
                                TextAlign align = TextAlign::Center);

    void setString(std::string_view text);
    const std::string& getString() const { return m_text; }

    void setFontFile(std::string_view fontFile);
    const std::string& getFontFile() const { return m_fontFile; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    void setAlignment(TextAlign align);
    TextAlign getAlignment() const { return m_align; }

    // The colour the glyphs are drawn in; the node's tint and opacity multiply it.
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return m_textColor; }
    // Width 0 turns the outline off.
    void enableOutline(Color4B color, int width);
    void disableOutline() { enableOutline(m_outlineColor, 0); }
    Color4B getOutlineColor() const { return m_outlineColor; }
    int getOutlineWidth() const { return m_outlineWidth; }

    // The text as a texture, drawn now if the text or style changed; null for empty text or no font.
    Texture* getTexture();
    // How often the text was drawn into a texture (the cost the label avoids).
    unsigned getRasterCount() const { return m_rasterCount; }

    void draw(Renderer& renderer, const AffineTransform& toScene) override;
    std::size_t prepareToDraw(Renderer& renderer) override;

protected:
    Label();
    ~Label() override;

private:
    void restyle();

    std::string m_text;
    std::string m_fontFile;
    float m_fontSize = 0.0f;
    TextAlign m_align = TextAlign::Center;
    Color4B m_textColor{255, 255, 255, 255};
    Color4B m_outlineColor{0, 0, 0, 255};
    int m_outlineWidth = 0;

    Font* m_font = nullptr;
    RefPtr<Texture> m_texture;
    bool m_textureDirty = true;
    unsigned m_rasterCount = 0;
};

} // namespace stage
