#pragma once

#include "engine/base/math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stage {

class Texture;
class RenderTarget;

// GL blend factor values, so a blend function means the same on every backend.
namespace blend {
constexpr std::uint32_t kZero = 0;
constexpr std::uint32_t kOne = 1;
constexpr std::uint32_t kSrcColor = 0x0300;
constexpr std::uint32_t kOneMinusSrcColor = 0x0301;
constexpr std::uint32_t kSrcAlpha = 0x0302;
constexpr std::uint32_t kOneMinusSrcAlpha = 0x0303;
constexpr std::uint32_t kDstAlpha = 0x0304;
constexpr std::uint32_t kOneMinusDstAlpha = 0x0305;
constexpr std::uint32_t kDstColor = 0x0306;
constexpr std::uint32_t kOneMinusDstColor = 0x0307;
} // namespace blend

struct BlendFunc {
    std::uint32_t src = blend::kOne;
    std::uint32_t dst = blend::kOneMinusSrcAlpha;

    constexpr bool operator==(const BlendFunc&) const = default;

    // Textures hold premultiplied alpha, so this is the normal "over" blend.
    static constexpr BlendFunc premultiplied() { return {blend::kOne, blend::kOneMinusSrcAlpha}; }
    static constexpr BlendFunc straightAlpha() { return {blend::kSrcAlpha, blend::kOneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {blend::kSrcAlpha, blend::kOne}; }
    static constexpr BlendFunc disabled() { return {blend::kOne, blend::kZero}; }
};

// A rectangle of a framebuffer in whole pixels, origin bottom-left.
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool operator==(const PixelBox&) const = default;
    constexpr bool empty() const { return width <= 0 || height <= 0; }
};

// Position in design units (the current target's space), texture coordinates with v = 0 at the
// picture's top row, and a colour that multiplies the texel (already premultiplied by its alpha).
struct Vertex {
    Vec2 position;
    float u = 0.0f;
    float v = 0.0f;
    Color4B color;
};

// Immediate-mode drawing with batching behind the interface: consecutive draws with the same texture
// and blend function may be merged into one draw call. Calls are valid between beginFrame/endFrame and,
// for render targets, between pushTarget/popTarget at any time on the game thread.
class Renderer {
public:
    virtual ~Renderer() = default;

    // The renderer frames are drawn with now (the director's); null while there is none.
    static Renderer* current();

    // Starts a frame on the window (or offscreen) framebuffer: design area of the given size mapped
    // onto the whole framebuffer, cleared to the colour.
    virtual void beginFrame(Size designSize, Color4F clearColor) = 0;
    virtual void endFrame() = 0;
    // The same, changing only `area` of the framebuffer: the clear and the frame's draws are clipped to
    // it (not what goes into render targets), and the pixels outside keep what the framebuffer held. A
    // renderer that cannot clip draws the whole frame.
    virtual void beginFrameWithin(Size designSize, Color4F clearColor, const PixelBox& area) {
        (void)area;
        beginFrame(designSize, clearColor);
    }

    // texture == nullptr draws untextured (solid vertex colour). A quad's corners come in triangle-strip
    // order: bottom-left, bottom-right, top-left, top-right (any order that makes the triangles
    // 0-1-2 and 2-1-3 works).
    virtual void drawQuad(Texture* texture, const Vertex (&quad)[4], BlendFunc blend) = 0;
    virtual void drawTriangles(Texture* texture, const Vertex* vertices, std::size_t count,
                               BlendFunc blend) = 0;

    // Redirects drawing into a render target whose space is its own pixel size, origin bottom-left.
    virtual void pushTarget(RenderTarget& target, bool clear, Color4F clearColor) = 0;
    virtual void popTarget() = 0;
    virtual void clearTarget(RenderTarget& target, Color4F clearColor) = 0;

    // The last finished frame as RGBA8, top row first, at the framebuffer's size. False when the
    // renderer has no pixels (the null renderer: size 0 x 0) or the buffer is too small; the size is
    // set either way, so a caller may ask with no buffer first.
    virtual bool readFrame(int& width, int& height, std::uint8_t* rgbaOut, std::size_t capacity) = 0;
    // A render target's pixels as RGBA8 premultiplied, top row first (its texture's layout).
    virtual bool readTarget(RenderTarget& target, std::vector<std::uint8_t>& rgbaOut) { return false; }

    // Draw calls issued since the frame began (for tests and benchmarks of batching).
    virtual int drawCallsThisFrame() const = 0;

    // Draws are kept and issued later on another renderer, when the pictures are in: what is drawn then
    // must not depend on what those pictures hold now (no trimming to visible texels, nothing left out
    // as covered), since they may still be decoding.
    virtual bool keepsDrawsForLater() const { return false; }

    // Makes a picture ready to draw now rather than at its first draw (a GPU upload); returns the
    // bytes that moved. A picture still decoding is left alone, never waited for.
    virtual std::size_t prepare(Texture& texture) { return 0; }
};

} // namespace stage
