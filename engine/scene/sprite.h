#pragma once

#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace stage {

class Texture;

// The part of a texture a quad shows, in texture coordinates (v = 0 at the top row).
struct TextureCoords {
    float left = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float bottom = 1.0f;
};

// A picture on a quad, one pixel per design unit, centred on its position by default. The content size
// is the size of the picture (or of its texture rect); changing the picture changes the size. A file
// that is missing or broken shows the texture cache's placeholder of the content's size for it, or,
// for a picture the content does not list, gives an empty sprite of size 0 that draws nothing.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(std::string_view file);
    static Sprite* createWithTexture(Texture* texture);
    // `rect` in pixels of the texture, origin at its top-left corner.
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);

    // The picture of this asset name (through the texture cache), at its full size.
    void setTexture(std::string_view file);
    // At the texture's full size; null empties the sprite.
    void setTexture(Texture* texture);
    Texture* getTexture() const { return m_texture.get(); }
    // The asset name the picture came from; empty for textures made in code.
    const std::string& getImageName() const { return m_imageName; }

    // Shows part of the texture (pixels, origin top-left); the content size becomes the rect's size.
    // Without a texture the rect gives a solid quad in the sprite's colour.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_rect; }

    // Mirrors the picture within its box; the box itself stays put (a negative scale mirrors the box).
    void setFlippedX(bool flipped) {
        m_flippedX = flipped;
        updateCoords();
    }
    bool isFlippedX() const { return m_flippedX; }
    void setFlippedY(bool flipped) {
        m_flippedY = flipped;
        updateCoords();
    }
    bool isFlippedY() const { return m_flippedY; }

    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    BlendFunc getBlendFunc() const { return m_blend; }

    void draw(Renderer& renderer, const AffineTransform& toScene) override;
    std::size_t prepareToDraw(Renderer& renderer) override;
    void setDisplayTexture(Texture* texture) override { setTexture(texture); }

    // One quad of `size` at the node's origin showing `coords` of the texture (null: solid), in
    // colour × opacity, premultiplied. Labels draw through it too.
    static void drawQuad(Renderer& renderer, const AffineTransform& toScene, Texture* texture, Size size,
                         const TextureCoords& coords, Color3B color, std::uint8_t opacity, BlendFunc blend);
    // The same over `box` of the node's own space.
    static void drawQuad(Renderer& renderer, const AffineTransform& toScene, Texture* texture,
                         const Rect& box, const TextureCoords& coords, Color3B color, std::uint8_t opacity,
                         BlendFunc blend);
    // The same in a premultiplied tint.
    static void drawQuad(Renderer& renderer, const AffineTransform& toScene, Texture* texture,
                         const Rect& box, const TextureCoords& coords, Color4B tint, BlendFunc blend);

    // Drawn within the content box; the part of it covered with opaque pixels hides what is under it.
    bool drawsInsideContentBox() const override { return true; }
    bool opaqueBox(Rect& box) const override;

    // Whether `other`, drawn right after this sprite with the same transform, draws the same picture
    // the same way over it: a see-through sheet laid twice.
    bool drawsLike(const Sprite& other) const;
    // Draws what drawing it twice leaves, in one pass: its picture over itself, made once on the GPU.
    void drawTwice(Renderer& renderer, const AffineTransform& toScene);

protected:
    Sprite();

private:
    void showTexture(Texture* texture, const Rect& rect);
    // The texture coordinates of the rect and flips, kept so drawing needs no divisions.
    void updateCoords();
    // A span of texels, edges in texel units from the picture's top-left corner.
    struct TexelSpan {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
        bool empty() const { return left >= right || top >= bottom; }
    };
    // The texels of the rect worth drawing: the visible ones and one around them (linear sampling
    // reaches that far); and within them those that sample only opaque texels.
    TexelSpan drawnTexels() const;
    TexelSpan opaqueTexelSpan() const;
    // Where a span of the rect lies in the node's own space, and its texture coordinates.
    void boxOf(const TexelSpan& texels, Rect& box, TextureCoords& coords) const;
    // Only the texels worth drawing, the opaque middle without blending.
    void drawTrimmed(Renderer& renderer, const AffineTransform& toScene) const;
    // The content box in `texel` (premultiplied) times the sprite's colour and opacity, sampling
    // nothing: what a picture of that one texel draws.
    void drawAsColour(Renderer& renderer, const AffineTransform& toScene, Color4B texel) const;

    RefPtr<Texture> m_texture;
    // The picture over itself (drawTwice), and which picture and version it was made of.
    RefPtr<RenderTarget> m_overItself;
    const Texture* m_overItselfOf = nullptr;
    std::uint64_t m_overItselfVersion = 0;
    std::string m_imageName;
    Rect m_rect;
    TextureCoords m_coords;
    // A texture rect given without a texture: drawn as a solid quad.
    bool m_solid = false;
    bool m_flippedX = false;
    bool m_flippedY = false;
    BlendFunc m_blend = BlendFunc::premultiplied();
};

} // namespace stage
