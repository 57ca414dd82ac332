/*
 * Builds round-ended segments as plain triangles, then transforms and tints them for each draw.
 * drawSegment appends node-space vertices whose colours are already premultiplied, and draw copies
 * them into m_scratch with the transform, tint and opacity applied. The stored vertices stay
 * untouched, so moving or fading the node needs no rebuilding.
 */
#include "engine/scene/draw_node.h"

#include <algorithm>
#include <cmath>

namespace stage {

namespace {

// Width of the smoothed rim, centred on the shape's edge.
constexpr float kFeather = 1.0f;

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

DrawNode* DrawNode::create() {
    return autoreleased(new DrawNode());
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4F color) {
    // Written as a negation so that NaN is refused along with zero and negative radii.
    if (!(radius > 0.0f))
        return;
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    const Color4B solid(toByte(color.r * a), toByte(color.g * a), toByte(color.b * a), toByte(a));
    const Color4B clear(0, 0, 0, 0);

    const float length = from.distance(to);
    // A dot has no direction; any unit vector will do, as the two half circles then close into a
    // full one.
    const Vec2 dir = length > 0.0f ? (to - from) / length : Vec2{1.0f, 0.0f};
    const float start = std::atan2(dir.x, -dir.y); // the angle of the left normal (-dir.y, dir.x)
    // Radius 3 gives 2.5 and 3.5. Below 0.5 the inner rim collapses onto the line itself.
    const float inner = std::max(0.0f, radius - kFeather * 0.5f);
    const float outer = radius + kFeather * 0.5f;
    // About one and a half units of arc per step keeps caps round at any size.
    const int steps = std::clamp(static_cast<int>(std::ceil(kPi * radius / 1.5f)), 4, 64);
    // Both half circles include their end points. Radius 3 gives 7 steps and 16 rim points: 0 to 7
    // round `from`, 8 to 15 round `to`.
    const int rim = 2 * (steps + 1);
    const Vec2 middle = (from + to) * 0.5f;

    m_vertices.reserve(m_vertices.size() + static_cast<std::size_t>(rim) * 9);
    // The outline runs counter-clockwise: half a circle round `from` (left normal, back, right normal),
    // then half a circle round `to`.
    auto rimPoint = [&](int k, float r) {
        const bool second = k > steps;
        const int i = second ? k - steps - 1 : k;
        const float angle =
            start + kPi * (static_cast<float>(i) / static_cast<float>(steps)) + (second ? kPi : 0.0f);
        const Vec2 centre = second ? to : from;
        return centre + Vec2{std::cos(angle), std::sin(angle)} * r;
    };
    for (int k = 0; k < rim; ++k) {
        // The wrap joins the last point to the first. That slice and the one between the half
        // circles form the long straight sides.
        const int next = (k + 1) % rim;
        const Vec2 i0 = rimPoint(k, inner), i1 = rimPoint(next, inner);
        const Vec2 o0 = rimPoint(k, outer), o1 = rimPoint(next, outer);
        // One triangle of the solid fan round the middle, then two that fill the rim from solid to
        // transparent.
        m_vertices.push_back({middle, 0, 0, solid});
        m_vertices.push_back({i0, 0, 0, solid});
        m_vertices.push_back({i1, 0, 0, solid});
        m_vertices.push_back({i0, 0, 0, solid});
        m_vertices.push_back({o0, 0, 0, clear});
        m_vertices.push_back({i1, 0, 0, solid});
        m_vertices.push_back({i1, 0, 0, solid});
        m_vertices.push_back({o0, 0, 0, clear});
        m_vertices.push_back({o1, 0, 0, clear});
    }
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& toScene) {
    if (m_vertices.empty())
        return;
    m_scratch.resize(m_vertices.size());
    const Color3B tint = getColor();
    const unsigned opacity = getOpacity();
    // Untinted, fully opaque nodes skip the per-channel arithmetic.
    const bool plain = opacity == 255 && tint == Color3B::white();
    auto scale = [](std::uint8_t channel, unsigned factor) {
        // Adding 127 rounds to nearest: 200 at factor 128 gives 25727 / 255 = 100.
        return static_cast<std::uint8_t>((channel * factor + 127) / 255);
    };
    for (std::size_t i = 0; i < m_vertices.size(); ++i) {
        const Vertex& v = m_vertices[i];
        Vertex& out = m_scratch[i];
        out.position = toScene.apply(v.position);
        out.u = 0.0f;
        out.v = 0.0f;
        // Tint scales only the colour channels, while opacity scales alpha too, which keeps the
        // result premultiplied.
        out.color = plain ? v.color
                          : Color4B(scale(scale(v.color.r, tint.r), opacity),
                                    scale(scale(v.color.g, tint.g), opacity),
                                    scale(scale(v.color.b, tint.b), opacity), scale(v.color.a, opacity));
    }
    renderer.drawTriangles(nullptr, m_scratch.data(), m_scratch.size(), m_blend);
}

} // namespace stage
