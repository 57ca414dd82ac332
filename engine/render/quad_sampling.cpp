/*
 * Judges a draw by its geometry and colours: whether a quad's texels land exactly on pixels, how
 * many pixels a draw covers, and whether its blend can be dropped. Positions first go through the
 * PixelMapping (design * scale + offset), so lengths and areas are in surface pixels. No state is
 * kept between calls, so they may come in any order.
 */
#include "engine/render/quad_sampling.h"

#include <algorithm>
#include <cmath>

namespace stage {

namespace {

// Positions come from float transforms: a thousandth of a pixel off is still on the pixel grid.
constexpr float kTolerance = 1e-3f;

bool near(float a, float b) {
    return std::abs(a - b) <= kTolerance;
}

// The distance to the nearest integer counts, so 2.9995 and 3.0005 both pass, as do negative
// positions.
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
    // The absolute values let mirrored quads through: u running from 1 to 0 over a 64 texel
    // picture drawn 64 pixels wide compares 64 with 64.
    if (!near(std::abs(pixelsWide), std::abs((br.u - bl.u) * w)) ||
        !near(std::abs(pixelsHigh), std::abs((tl.v - bl.v) * h)))
        return false;
    // One corner is enough: the spans already match, so pixels and texels advance in step from
    // there.
    return whole(bl.position.x * pixels.scaleX + pixels.offsetX) &&
           whole(bl.position.y * pixels.scaleY + pixels.offsetY) && whole(bl.u * w) && whole(bl.v * h);
}

double quadPixelArea(const Vertex (&quad)[4], const PixelMapping& pixels, int width, int height) {
    float x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = quad[i].position.x * pixels.scaleX + pixels.offsetX;
        y[i] = quad[i].position.y * pixels.scaleY + pixels.offsetY;
    }
    // Triangles 0-1-2 and 2-1-3.
    auto twice = [&](int a, int b, int c) {
        // Twice a triangle's area from the cross product of two edges; without the absolute value
        // the winding would decide the sign.
        return std::abs((x[b] - x[a]) * (y[c] - y[a]) - (x[c] - x[a]) * (y[b] - y[a]));
    };
    const double area = 0.5 * (static_cast<double>(twice(0, 1, 2)) + twice(2, 1, 3));
    const float left = std::min({x[0], x[1], x[2], x[3]}), right = std::max({x[0], x[1], x[2], x[3]});
    const float bottom = std::min({y[0], y[1], y[2], y[3]}), top = std::max({y[0], y[1], y[2], y[3]});
    const double box = static_cast<double>(right - left) * (top - bottom);
    // A quad squashed to a line or point ends here, before the division by box below.
    if (!(box > 0.0))
        return 0.0;
    const double seen = static_cast<double>(std::max(0.0f, std::min(right, static_cast<float>(width)) -
                                                               std::max(left, 0.0f))) *
                        std::max(0.0f, std::min(top, static_cast<float>(height)) - std::max(bottom, 0.0f));
    // Scales the area by the visible share of the bounding box. A 100 x 50 quad starting at x =
    // -20 on a 200 x 200 surface has area and box 5000 and seen 80 * 50 = 4000, giving 4000.
    return area * seen / box;
}

double trianglePixelArea(const Vertex* t, const PixelMapping& pixels) {
    // Edges are differences of positions, so the mapping's offsets cancel out and only its scales
    // matter.
    const double ax = (t[1].position.x - t[0].position.x) * pixels.scaleX;
    const double ay = (t[1].position.y - t[0].position.y) * pixels.scaleY;
    const double bx = (t[2].position.x - t[0].position.x) * pixels.scaleX;
    const double by = (t[2].position.y - t[0].position.y) * pixels.scaleY;
    return 0.5 * std::abs(ax * by - bx * ay);
}

BlendFunc effectiveBlend(BlendFunc blend, bool opaqueTexels, bool opaqueColours) {
    // At alpha 1 both "over" blends come to source * 1 + destination * 0. Additive is kept as it
    // is, since it adds the destination whatever the alpha.
    if (opaqueTexels && opaqueColours &&
        (blend == BlendFunc::premultiplied() || blend == BlendFunc::straightAlpha()))
        return BlendFunc::disabled();
    return blend;
}

} // namespace stage
