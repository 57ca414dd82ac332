#pragma once

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

#include <cstddef>
#include <vector>

namespace stage {

// Shapes drawn in code: filled segments with round ends, with edges smoothed over about one unit.
// What is drawn stays until clear(). Colours are straight (not premultiplied); the node's opacity and
// tint multiply them.
class DrawNode : public Node {
public:
    static DrawNode* create();

    // Every point within `radius` of the line from `from` to `to`, in node space.
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4F color);
    void drawDot(Vec2 center, float radius, Color4F color) { drawSegment(center, center, radius, color); }
    void clear() { m_vertices.clear(); }
    bool isEmpty() const { return m_vertices.empty(); }
    std::size_t vertexCount() const { return m_vertices.size(); }

    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    BlendFunc getBlendFunc() const { return m_blend; }

    void draw(Renderer& renderer, const AffineTransform& toScene) override;

protected:
    DrawNode() = default;

private:
    // Node space, premultiplied colours at full opacity.
    std::vector<Vertex> m_vertices;
    // The vertices in scene space, reused every frame.
    std::vector<Vertex> m_scratch;
    BlendFunc m_blend = BlendFunc::premultiplied();
};

} // namespace stage
