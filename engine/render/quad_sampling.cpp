/*
 * Finds quads that can be drawn more cheaply with the same result: one test matches pixels to
 * texels, the other drops blending that has no effect. Both depend only on their arguments and
 * keep no state.
 */
#include "engine/render/quad_sampling.h"

#include <cmath>

namespace stage {

namespace {

// Positions come from float transforms: a thousandth of a pixel off is still on the pixel grid.
constexpr float kTolerance = 1e-3f;

bool near(float a, float b) {
    return std::abs(a - b) <= kTolerance;
}

bool whole(float value) {
    return near(value, std::round(value));
}

} // namespace

bool PixelMapping::unitScale() const {
    return near(std::abs(scaleX), 1.0f) && near(std::abs(scaleY), 1.0f);
}

bool mapsTexelsOneToOne(const Vertex (&quad)[4], int textureWidth, int textureHeight,
                        const PixelMapping& pixels) {
    const Vertex& bl = quad[0];
    const Vertex& br = quad[1];
    const Vertex& tl = quad[2];
    const Vertex& tr = quad[3];
    // Axis aligned, with u running along x and v along y only.
    if (!near(bl.position.y, br.position.y) || !near(tl.position.y, tr.position.y) ||
        !near(bl.position.x, tl.position.x) || !near(br.position.x, tr.position.x) || bl.u != tl.u ||
        br.u != tr.u || bl.v != br.v || tl.v != tr.v)
        return false;
    const float w = static_cast<float>(textureWidth), h = static_cast<float>(textureHeight);
    const float pixelsWide = (br.position.x - bl.position.x) * pixels.scaleX;
    const float pixelsHigh = (tl.position.y - bl.position.y) * pixels.scaleY;
    // Absolute spans let mirrored quads through: on a texture 64 texels wide, u from 0.5 down to 0
    // covers 32 texels and matches 32 pixels.
    if (!near(std::abs(pixelsWide), std::abs((br.u - bl.u) * w)) ||
        !near(std::abs(pixelsHigh), std::abs((tl.v - bl.v) * h)))
        return false;
    // One corner is enough: with equal spans, each pixel step from it is one texel step.
    return whole(bl.position.x * pixels.scaleX + pixels.offsetX) &&
           whole(bl.position.y * pixels.scaleY + pixels.offsetY) && whole(bl.u * w) && whole(bl.v * h);
}

BlendFunc effectiveBlend(BlendFunc blend, bool opaqueTexels, bool opaqueColours) {
    // Additive blending keeps the destination even at full alpha, so it is returned unchanged.
    if (opaqueTexels && opaqueColours &&
        (blend == BlendFunc::premultiplied() || blend == BlendFunc::straightAlpha()))
        return BlendFunc::disabled();
    return blend;
}

} // namespace stage
