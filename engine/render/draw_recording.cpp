/*
 * Keeps draws as entries over one shared vertex array and plays them back in the order they came.
 * An entry holds a start index, not a pointer, because the array may move as it grows.
 */
#include "engine/render/draw_recording.h"

#include <algorithm>

namespace stage {

bool DrawRecording::waitsForPictures() const {
    return std::any_of(m_draws.begin(), m_draws.end(),
                       [](const Draw& draw) { return draw.texture && draw.texture->isDecoding(); });
}

void DrawRecording::replay(Renderer& renderer) {
    for (const Draw& draw : m_draws) {
        const Vertex* vertices = m_vertices.data() + draw.first;
        if (draw.quad) {
            // The renderer takes a reference to an array of four, which a plain pointer cannot
            // bind to.
            const Vertex quad[4] = {vertices[0], vertices[1], vertices[2], vertices[3]};
            renderer.drawQuad(draw.texture.get(), quad, draw.blend);
        } else {
            renderer.drawTriangles(draw.texture.get(), vertices, draw.count, draw.blend);
        }
    }
    clear();
}

void DrawRecording::clear() {
    m_draws.clear();
    m_vertices.clear();
}

void DrawRecording::drawQuad(Texture* texture, const Vertex (&quad)[4], BlendFunc blend) {
    // The size before the insert is this draw's first vertex: after one quad the next draw starts
    // at 4.
    m_draws.push_back({RefPtr<Texture>(texture), blend, m_vertices.size(), 4, true});
    m_vertices.insert(m_vertices.end(), quad, quad + 4);
}

void DrawRecording::drawTriangles(Texture* texture, const Vertex* vertices, std::size_t count,
                                  BlendFunc blend) {
    m_draws.push_back({RefPtr<Texture>(texture), blend, m_vertices.size(), count, false});
    m_vertices.insert(m_vertices.end(), vertices, vertices + count);
}

} // namespace stage
