#include "engine/scene/cut_out_renderer.h"

#include <algorithm>

namespace stage {

void CutOutRenderer::drawQuad(Texture* texture, const Vertex (&quad)[4], BlendFunc blend) {
    // Strip order: corner 0 to 1 runs along x, 0 to 2 along y, for an unturned quad.
    const Vec2 p0 = quad[0].position, p1 = quad[1].position, p2 = quad[2].position, p3 = quad[3].position;
    const bool aligned = p0.y == p1.y && p2.y == p3.y && p0.x == p2.x && p1.x == p3.x;
    const float left = std::min(p0.x, p1.x), right = std::max(p0.x, p1.x);
    const float bottom = std::min(p0.y, p2.y), top = std::max(p0.y, p2.y);
    const float holeLeft = std::max(left, m_hole.minX()), holeRight = std::min(right, m_hole.maxX());
    const float holeBottom = std::max(bottom, m_hole.minY()), holeTop = std::min(top, m_hole.maxY());
    if (!aligned || holeRight - holeLeft < kSmallestCut || holeTop - holeBottom < kSmallestCut) {
        m_renderer->drawQuad(texture, quad, blend);
        return;
    }
    // Texture coordinates and colours follow the quad's own corners, whichever way it is mirrored.
    const float spanX = p1.x - p0.x, spanY = p2.y - p0.y;
    auto at = [&](float x, float y) {
        const float s = (x - p0.x) / spanX, t = (y - p0.y) / spanY;
        auto mix = [s, t](float v0, float v1, float v2, float v3) {
            return (v0 + (v1 - v0) * s) * (1.0f - t) + (v2 + (v3 - v2) * s) * t;
        };
        auto channel = [&](std::uint8_t Color4B::*c) {
            return static_cast<std::uint8_t>(
                std::clamp(mix(quad[0].color.*c, quad[1].color.*c, quad[2].color.*c, quad[3].color.*c) + 0.5f,
                           0.0f, 255.0f));
        };
        Vertex v;
        v.position = {x, y};
        v.u = mix(quad[0].u, quad[1].u, quad[2].u, quad[3].u);
        v.v = mix(quad[0].v, quad[1].v, quad[2].v, quad[3].v);
        v.color = {channel(&Color4B::r), channel(&Color4B::g), channel(&Color4B::b), channel(&Color4B::a)};
        return v;
    };
    auto piece = [&](float x0, float y0, float x1, float y1) {
        if (x1 <= x0 || y1 <= y0)
            return;
        const Vertex part[4] = {at(x0, y0), at(x1, y0), at(x0, y1), at(x1, y1)};
        m_renderer->drawQuad(texture, part, blend);
    };
    // Below and above the hole across the whole quad, then left and right of it.
    piece(left, bottom, right, holeBottom);
    piece(left, holeTop, right, top);
    piece(left, holeBottom, holeLeft, holeTop);
    piece(holeRight, holeBottom, right, holeTop);
}

} // namespace stage
