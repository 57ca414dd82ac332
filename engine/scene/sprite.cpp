/*
 * Shows a rectangle of a texture, or a plain box in the node's colour when a rectangle is set
 * without a texture. The setters keep the rectangle, texture coordinates and content size in step,
 * since drawing relies on all three agreeing. Drawing asks the texture about its pixels and picks
 * one flat colour, a trimmed set of quads or the whole quad; each path ends in the same function
 * that builds four vertices. A separate pair of methods recognises two matching sprites and draws
 * the picture laid over itself from a cached render target.
 */
#include "engine/scene/sprite.h"

#include "engine/render/quad_sampling.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

#include <algorithm>
#include <utility>

namespace stage {

namespace {

// Two 0-255 fractions multiplied, rounded as 8-bit colour arithmetic rounds.
std::uint8_t timesUnit(std::uint8_t a, std::uint8_t b) {
    // Adding 127 rounds to nearest: 128 times 128 is (16384 + 127) / 255 = 64. Multiplying by 255
    // returns the other operand unchanged.
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

} // namespace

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
    // The position thus names the middle of the picture, and scaling and rotation turn about it.
    setAnchorPoint({0.5f, 0.5f});
}

void Sprite::setTexture(std::string_view file) {
    Texture* texture = TextureCache::shared().texture(file);
    setTexture(texture);
    // Set last, because setTexture() overwrites the name with the texture's own or clears it; the
    // requested name survives even if the texture is null.
    m_imageName = file;
}

void Sprite::setTexture(Texture* texture) {
    // A null texture gives an empty rectangle, so the content size drops to zero as well.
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
    // Showing a texture, even a null one, ends the plain box mode; only setTextureRect() turns it
    // on.
    m_solid = false;
    m_rect = rect;
    // Has to follow the assignments of m_texture and m_rect, which the coordinates are computed
    // from.
    updateCoords();
    setContentSize(rect.size);
}

void Sprite::setTextureRect(const Rect& rect) {
    m_rect = rect;
    // Without a texture the rectangle's size becomes a box filled with the node's colour.
    m_solid = !m_texture;
    updateCoords();
    setContentSize(rect.size);
}

void Sprite::updateCoords() {
    // Reset first, so the early returns leave default coordinates rather than those of the
    // previous picture.
    m_coords = {};
    if (!m_texture)
        return;
    const float w = static_cast<float>(m_texture->pixelWidth());
    const float h = static_cast<float>(m_texture->pixelHeight());
    if (w <= 0.0f || h <= 0.0f)
        return;
    // Texels become fractions of the picture: a rectangle from x 64, 128 wide, in a 256 wide
    // picture gives 0.25 to 0.75. Mirroring swaps the two ends and leaves the rectangle itself
    // alone.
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
    // A picture of one colour draws as that colour, sampling nothing (nothing at all where it is wholly
    // transparent, as trimming would leave it); one with transparent borders or an opaque middle draws
    // trimmed; a wholly opaque one as it is. Both ask the pixels, which a recording for later must not
    // wait for (the whole quad leaves the same pixels).
    if (m_texture && !renderer.keepsDrawsForLater()) {
        // Asked before trimming, since a uniform picture needs neither texture nor rim. The colour
        // goes through the same tint and opacity as a sampled texel would.
        if (const std::optional<Color4B>& texel = m_texture->uniformColor()) {
            if (texel->a != 0)
                drawAsColour(renderer, toScene, *texel);
            return;
        }
        if (!m_texture->isOpaque() &&
            (m_texture->hasTransparentBorder() || !m_texture->opaqueTexels().empty())) {
            drawTrimmed(renderer, toScene);
            return;
        }
    }
    drawQuad(renderer, toScene, m_texture.get(), getContentSize(), m_coords, getColor(), getOpacity(),
             m_blend);
}

std::size_t Sprite::prepareToDraw(Renderer& renderer) {
    return m_texture ? renderer.prepare(*m_texture) : 0;
}

Sprite::TexelSpan Sprite::drawnTexels() const {
    const TexelRect& visible = m_texture->visibleTexels();
    // An empty result makes drawTrimmed() draw nothing. The size test also keeps boxOf() from
    // dividing by zero.
    if (visible.empty() || m_rect.size.width <= 0.0f || m_rect.size.height <= 0.0f)
        return {};
    // A texel around the visible ones too: linear sampling reaches that far.
    return {std::max(m_rect.minX(), static_cast<float>(visible.x - 1)),
            std::max(m_rect.minY(), static_cast<float>(visible.y - 1)),
            std::min(m_rect.maxX(), static_cast<float>(visible.x + visible.width + 1)),
            std::min(m_rect.maxY(), static_cast<float>(visible.y + visible.height + 1))};
}

Sprite::TexelSpan Sprite::opaqueTexelSpan() const {
    const TexelRect& core = m_texture->opaqueTexels();
    if (core.empty())
        return {};
    // A texel in from its edge, where linear sampling still reads only opaque texels.
    const TexelSpan drawn = drawnTexels();
    // Opaque columns 10 to 30 shrink to 11 to 29. A core two texels wide or less leaves nothing,
    // and the caller falls back to blending the whole span.
    return {std::max(drawn.left, static_cast<float>(core.x + 1)),
            std::max(drawn.top, static_cast<float>(core.y + 1)),
            std::min(drawn.right, static_cast<float>(core.x + core.width - 1)),
            std::min(drawn.bottom, static_cast<float>(core.y + core.height - 1))};
}

void Sprite::boxOf(const TexelSpan& texels, Rect& box, TextureCoords& coords) const {
    // Texel columns run along x and rows down y of the box, or back where the picture is mirrored.
    const Size size = getContentSize();
    // The content size may have been changed after the rectangle was set: 200 units over 100
    // texels makes each texel 2 units wide.
    const float sx = size.width / m_rect.size.width, sy = size.height / m_rect.size.height;
    // In a rectangle from 0 to 100, columns 10 to 40 start at x 10, or at 100 - 40 = 60 when
    // mirrored.
    const float x0 = m_flippedX ? m_rect.maxX() - texels.right : texels.left - m_rect.minX();
    // Rows count down while y counts up, so the unflipped case is the one that subtracts: rows 10
    // to 40 of 100 start at y 60, or at 10 when flipped.
    const float y0 = m_flippedY ? texels.top - m_rect.minY() : m_rect.maxY() - texels.bottom;
    box = Rect(x0 * sx, y0 * sy, (texels.right - texels.left) * sx, (texels.bottom - texels.top) * sy);
    const float w = static_cast<float>(m_texture->pixelWidth());
    const float h = static_cast<float>(m_texture->pixelHeight());
    coords = {texels.left / w, texels.top / h, texels.right / w, texels.bottom / h};
    if (m_flippedX)
        std::swap(coords.left, coords.right);
    if (m_flippedY)
        std::swap(coords.top, coords.bottom);
}

void Sprite::drawTrimmed(Renderer& renderer, const AffineTransform& toScene) const {
    const TexelSpan drawn = drawnTexels();
    if (drawn.empty())
        return;
    Rect box;
    TextureCoords coords;
    // The middle may skip blending only at full opacity and with a blend mode that reduces to
    // plain writing for opaque pixels. Otherwise the span is drawn as one blended quad.
    const TexelSpan core = getOpacity() == 255 && effectiveBlend(m_blend, true, true) == BlendFunc::disabled()
                               ? opaqueTexelSpan()
                               : TexelSpan{};
    if (core.empty()) {
        boxOf(drawn, box, coords);
        drawQuad(renderer, toScene, m_texture.get(), box, coords, getColor(), getOpacity(), m_blend);
        return;
    }
    // The rim round the opaque middle blends; the middle writes its texels as they are.
    const TexelSpan rim[4] = {
        {drawn.left, drawn.top, drawn.right, core.top},
        {drawn.left, core.bottom, drawn.right, drawn.bottom},
        {drawn.left, core.top, core.left, core.bottom},
        {core.right, core.top, drawn.right, core.bottom},
    };
    // The top and bottom strips take the full width and the side strips only the core's height, so
    // no part is blended twice. A strip is empty where the core reaches the drawn edge.
    for (const TexelSpan& part : rim)
        if (!part.empty()) {
            boxOf(part, box, coords);
            drawQuad(renderer, toScene, m_texture.get(), box, coords, getColor(), getOpacity(), m_blend);
        }
    boxOf(core, box, coords);
    drawQuad(renderer, toScene, m_texture.get(), box, coords, getColor(), getOpacity(),
             BlendFunc::disabled());
}

// Tells whether drawTwice() can stand for this sprite and the other. Both must show the whole
// picture with premultiplied blending, because that is what the cached target holds. The
// transforms are not compared here.
bool Sprite::drawsLike(const Sprite& other) const {
    const Rect whole({0.0f, 0.0f}, m_texture ? m_texture->size() : Size());
    // The texture test comes first and guards the size queries at the end.
    return m_texture && m_texture == other.m_texture && !m_solid && !other.m_solid && m_rect == whole &&
           other.m_rect == whole && m_flippedX == other.m_flippedX && m_flippedY == other.m_flippedY &&
           m_blend == BlendFunc::premultiplied() && other.m_blend == m_blend &&
           getColor() == other.getColor() && getOpacity() == other.getOpacity() &&
           getContentSize() == other.getContentSize() && m_texture->pixelWidth() > 0 &&
           m_texture->pixelHeight() > 0;
}

// Needs a texture with pixels, which drawsLike() has checked; the texture is used here without a
// null test.
void Sprite::drawTwice(Renderer& renderer, const AffineTransform& toScene) {
    if (!renderer.keepsDrawsForLater())
        if (const std::optional<Color4B>& texel = m_texture->uniformColor()) {
            // A sheet of one colour over itself is one colour too, as blending works it out.
            auto over = [a = texel->a](std::uint8_t channel) {
                // Premultiplied source-over: channel 128 with alpha 128 gives 128 + 64 = 192. The
                // cap keeps the sum from wrapping in 8 bits.
                return static_cast<std::uint8_t>(
                    std::min(255, channel + timesUnit(channel, static_cast<std::uint8_t>(255 - a))));
            };
            drawAsColour(renderer, toScene,
                         Color4B(over(texel->r), over(texel->g), over(texel->b), over(texel->a)));
            return;
        }
    const int w = m_texture->pixelWidth(), h = m_texture->pixelHeight();
    // The target is replaced only when its size no longer matches the picture; otherwise it is
    // drawn into again.
    if (!m_overItself || m_overItself->pixelWidth() != w || m_overItself->pixelHeight() != h)
        m_overItself = RenderTarget::create(w, h);
    // Made again when the picture changed or the target has no GPU copy (new, or a lost context).
    if (m_overItselfOf != m_texture.get() || m_overItselfVersion != m_texture->version() ||
        m_overItself->gpuFramebuffer() == 0) {
        // Texture and version are both recorded, so a picture whose pixels change in place is
        // noticed as well as a different picture.
        m_overItselfOf = m_texture.get();
        m_overItselfVersion = m_texture->version();
        // Draws up to popTarget() go into the target. They use white and full opacity, so a later
        // change of the sprite's tint or opacity does not call for a new copy.
        renderer.pushTarget(*m_overItself, true, {0.0f, 0.0f, 0.0f, 0.0f});
        const Size size = m_texture->size();
        for (int i = 0; i < 2; ++i)
            drawQuad(renderer, AffineTransform::identity(), m_texture.get(), size, TextureCoords{},
                     {255, 255, 255}, 255, BlendFunc::premultiplied());
        renderer.popTarget();
    }
    // The cached picture has the texture's dimensions, so m_coords fit it unchanged, mirroring
    // included. Tint and opacity are applied here, once.
    drawQuad(renderer, toScene, m_overItself->texture(), getContentSize(), m_coords, getColor(), getOpacity(),
             m_blend);
}

bool Sprite::opaqueBox(Rect& box) const {
    // A faded sprite, or a blend that still mixes with what lies below at full alpha, hides
    // nothing.
    if (getOpacity() != 255 || effectiveBlend(m_blend, true, true) != BlendFunc::disabled())
        return false;
    if (m_solid ||
        (m_texture && m_texture->isOpaque() && m_rect.size.width > 0.0f && m_rect.size.height > 0.0f)) {
        box = Rect({0.0f, 0.0f}, getContentSize());
        return true;
    }
    if (!m_texture || m_texture->opaqueTexels().empty())
        return false;
    // The inset core is reported, the same area drawTrimmed() writes without blending, so edge
    // texels softened by sampling are not promised as opaque.
    const TexelSpan core = opaqueTexelSpan();
    if (core.empty())
        return false;
    TextureCoords unused;
    boxOf(core, box, unused);
    return true;
}

void Sprite::drawQuad(Renderer& renderer, const AffineTransform& toScene, Texture* texture, Size size,
                      const TextureCoords& coords, Color3B color, std::uint8_t opacity, BlendFunc blend) {
    drawQuad(renderer, toScene, texture, Rect({0.0f, 0.0f}, size), coords, color, opacity, blend);
}

void Sprite::drawQuad(Renderer& renderer, const AffineTransform& toScene, Texture* texture, const Rect& box,
                      const TextureCoords& coords, Color3B color, std::uint8_t opacity, BlendFunc blend) {
    // Vertex colours are premultiplied: channel 255 at opacity 128 becomes 128, with alpha 128.
    drawQuad(renderer, toScene, texture, box, coords,
             Color4B(timesUnit(color.r, opacity), timesUnit(color.g, opacity), timesUnit(color.b, opacity),
                     opacity),
             blend);
}

void Sprite::drawAsColour(Renderer& renderer, const AffineTransform& toScene, Color4B texel) const {
    const Color3B color = getColor();
    const std::uint8_t opacity = getOpacity();
    // The texel times the tint drawQuad would give the vertices.
    auto tinted = [opacity](std::uint8_t texelChannel, std::uint8_t channel) {
        // Multiplied in two rounded steps, as a texel sampled under a rounded vertex colour would
        // be: texel 200, channel 255 and opacity 128 give 128, then 100.
        return timesUnit(texelChannel, timesUnit(channel, opacity));
    };
    const Color4B tint(tinted(texel.r, color.r), tinted(texel.g, color.g), tinted(texel.b, color.b),
                       timesUnit(texel.a, opacity));
    // The Color4B overload takes the tint as final; the Color3B one would multiply the opacity in
    // again.
    drawQuad(renderer, toScene, nullptr, Rect({0.0f, 0.0f}, getContentSize()), m_coords, tint, m_blend);
}

void Sprite::drawQuad(Renderer& renderer, const AffineTransform& toScene, Texture* texture, const Rect& box,
                      const TextureCoords& coords, Color4B tint, BlendFunc blend) {
    // A box without area covers no pixels, so the renderer is spared the call.
    if (box.size.width == 0.0f || box.size.height == 0.0f)
        return;
    // Strip order: bottom-left, bottom-right, top-left, top-right.
    const Vertex quad[4] = {
        {toScene.apply({box.minX(), box.minY()}), coords.left, coords.bottom, tint},
        {toScene.apply({box.maxX(), box.minY()}), coords.right, coords.bottom, tint},
        {toScene.apply({box.minX(), box.maxY()}), coords.left, coords.top, tint},
        {toScene.apply({box.maxX(), box.maxY()}), coords.right, coords.top, tint},
    };
    renderer.drawQuad(texture, quad, blend);
}

} // namespace stage
