/*
 * Holds back a frame's framebuffer draws and decides at the frame's end how much of them the
 * wrapped renderer gets: all of them, all of them clipped to a box, or none. Between beginFrame
 * and endFrame, record appends to m_frame; endFrame compares that with m_last, issues what is
 * needed and swaps the two, so each frame becomes the next one's reference. Calls made outside a
 * frame or while a target is pushed are forwarded at once and never compared.
 */
#include "engine/render/partial_redraw_renderer.h"

#include "engine/render/render_target.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace stage {

namespace {

// Padding bytes have no defined value, so sameDraw's memcmp could call equal vertices different.
static_assert(sizeof(Vertex) == 20, "vertices are compared byte for byte: no padding");

// Grows `into` to the smallest box that holds both. An empty box is skipped, or its origin would
// stretch the result.
void addBox(PixelBox& into, const PixelBox& box) {
    if (box.empty())
        return;
    if (into.empty()) {
        into = box;
        return;
    }
    // The far edges are taken before x and y move, since they depend on the old values. {10, 10,
    // 5, 5} with {20, 0, 4, 4} gives right 24 and top 15, so {10, 0, 14, 15}.
    const int right = std::max(into.x + into.width, box.x + box.width);
    const int top = std::max(into.y + into.height, box.y + box.height);
    into.x = std::min(into.x, box.x);
    into.y = std::min(into.y, box.y);
    into.width = right - into.x;
    into.height = top - into.y;
}

} // namespace

void PartialRedrawRenderer::beginFrame(Size designSize, Color4F clearColor) {
    m_inFrame = true;
    m_targetDepth = 0;
    m_frame.designSize = designSize;
    m_frame.clearColor = clearColor;
    m_frame.draws.clear();
    m_frame.vertices.clear();
    // The framebuffer's size, asked without reading it.
    m_wrapped.readFrame(m_frame.width, m_frame.height, nullptr, 0);
}

void PartialRedrawRenderer::drawQuad(Texture* texture, const Vertex (&quad)[4], BlendFunc blend) {
    if (!inFrame()) {
        m_wrapped.drawQuad(texture, quad, blend);
        return;
    }
    record(texture, quad, 4, blend, true);
}

void PartialRedrawRenderer::drawTriangles(Texture* texture, const Vertex* vertices, std::size_t count,
                                          BlendFunc blend) {
    if (!inFrame()) {
        m_wrapped.drawTriangles(texture, vertices, count, blend);
        return;
    }
    // An empty list is dropped because record reads vertices[0] and issue takes the address of
    // each draw's first vertex.
    if (count > 0)
        record(texture, vertices, count, blend, false);
}

void PartialRedrawRenderer::record(Texture* texture, const Vertex* vertices, std::size_t count,
                                   BlendFunc blend, bool quad) {
    Draw draw;
    draw.texture = texture;
    // Noted now, so that a picture whose version moves on before the next frame makes an otherwise
    // equal draw differ.
    draw.version = texture ? texture->version() : 0;
    draw.blend = blend;
    draw.quad = quad;
    draw.drawnInto =
        texture && std::find(m_drawnInto.begin(), m_drawnInto.end(), texture) != m_drawnInto.end();
    // An offset, not a pointer: the vertex buffer may move as later draws are appended.
    draw.first = static_cast<std::uint32_t>(m_frame.vertices.size());
    draw.count = static_cast<std::uint32_t>(count);
    m_frame.vertices.insert(m_frame.vertices.end(), vertices, vertices + count);

    // Design units to pixels as the wrapped renderer maps them, widened a pixel each way for rounding.
    float left = vertices[0].position.x, right = left, bottom = vertices[0].position.y, top = bottom;
    for (std::size_t i = 1; i < count; ++i) {
        left = std::min(left, vertices[i].position.x);
        right = std::max(right, vertices[i].position.x);
        bottom = std::min(bottom, vertices[i].position.y);
        top = std::max(top, vertices[i].position.y);
    }
    const Size design = m_frame.designSize;
    // The sum is finite only when all four edges are, so one test covers them.
    if (design.width > 0.0f && design.height > 0.0f && std::isfinite(left + right + bottom + top)) {
        const float sx = static_cast<float>(m_frame.width) / design.width;
        const float sy = static_cast<float>(m_frame.height) / design.height;
        // With a design width of 100 on 200 pixels, sx is 2: edges 10.3 and 20.2 become 20.6 and
        // 40.4, then 19 and 42 after rounding outwards and widening. Clamping leaves a draw wholly
        // off one side with zero width.
        const float x0 = std::clamp(std::floor(left * sx) - 1.0f, 0.0f, static_cast<float>(m_frame.width));
        const float x1 = std::clamp(std::ceil(right * sx) + 1.0f, 0.0f, static_cast<float>(m_frame.width));
        const float y0 = std::clamp(std::floor(bottom * sy) - 1.0f, 0.0f, static_cast<float>(m_frame.height));
        const float y1 = std::clamp(std::ceil(top * sy) + 1.0f, 0.0f, static_cast<float>(m_frame.height));
        draw.box = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                    static_cast<int>(y1 - y0)};
    } else {
        // Nowhere it can be placed for sure: anywhere.
        draw.box = {0, 0, m_frame.width, m_frame.height};
    }
    m_frame.draws.push_back(std::move(draw));
}

bool PartialRedrawRenderer::sameDraw(const Draw& a, const Draw& b) const {
    // `a` must come from m_last and `b` from m_frame, as each offset is looked up in its own
    // frame's vertices. The offsets themselves are not compared, since equal draws may sit at
    // different places in the buffers. Only b's drawnInto counts; a's speaks of the frame before.
    return a.texture == b.texture && a.version == b.version && !b.drawnInto && a.blend == b.blend &&
           a.quad == b.quad && a.count == b.count &&
           std::memcmp(&m_last.vertices[a.first], &m_frame.vertices[b.first], sizeof(Vertex) * a.count) == 0;
}

PixelBox PartialRedrawRenderer::changedArea() const {
    // A pixel outside every box of a draw that differs is covered by the same draws in the same order
    // in both frames, so it keeps its colour. Frames of the same length are compared draw by draw; else
    // what lies between the longest common start and end differs.
    const std::vector<Draw>& before = m_last.draws;
    const std::vector<Draw>& now = m_frame.draws;
    PixelBox area;
    if (before.size() == now.size()) {
        for (std::size_t i = 0; i < now.size(); ++i)
            if (!sameDraw(before[i], now[i])) {
                // The old box has to be repainted to remove what was there, the new one to show
                // what is there now.
                addBox(area, before[i].box);
                addBox(area, now[i].box);
            }
        return area;
    }
    const std::size_t shorter = std::min(before.size(), now.size());
    std::size_t start = 0;
    while (start < shorter && sameDraw(before[start], now[start]))
        ++start;
    // The tail may not reach into the common start, hence the limit. Draws A B C followed by A X B
    // C give start 1 and end 2, so only X's box is added; A followed by A A gives start 1 and end
    // 0, so the second A is added.
    std::size_t end = 0;
    while (end < shorter - start && sameDraw(before[before.size() - 1 - end], now[now.size() - 1 - end]))
        ++end;
    for (std::size_t i = start; i < before.size() - end; ++i)
        addBox(area, before[i].box);
    for (std::size_t i = start; i < now.size() - end; ++i)
        addBox(area, now[i].box);
    return area;
}

void PartialRedrawRenderer::endFrame() {
    if (!m_inFrame)
        return;
    // Targets still pushed are popped first, so that issue's draws go to the framebuffer.
    while (m_targetDepth > 0)
        popTarget();
    m_inFrame = false;
    // A new design size moves every draw, and a new clear colour shows wherever no draw covers, so
    // neither can be confined to the draws' boxes.
    const bool whole = m_redrawAll || m_frame.width <= 0 || m_frame.height <= 0 ||
                       m_frame.width != m_last.width || m_frame.height != m_last.height ||
                       !(m_frame.designSize == m_last.designSize) ||
                       !(m_frame.clearColor == m_last.clearColor);
    const PixelBox area = whole ? PixelBox{0, 0, m_frame.width, m_frame.height} : changedArea();
    if (whole || !area.empty()) {
        issue(area, whole);
        ++m_framesIssued;
    } else {
        m_pixelsRedrawn = 0.0;
        ++m_framesSkipped;
    }
    m_redrawAll = false;
    // Cleared only after the comparison, so targets drawn into between two frames still count for
    // the next one.
    m_drawnInto.clear();
    // The last frame's draws (and the pictures they hold) go; its buffers are kept for the next one.
    std::swap(m_last, m_frame);
    m_frame.draws.clear();
    m_frame.vertices.clear();
}

void PartialRedrawRenderer::issue(const PixelBox& area, bool whole) {
    const bool all =
        whole || (area.x <= 0 && area.y <= 0 && area.width >= m_frame.width && area.height >= m_frame.height);
    if (all)
        m_wrapped.beginFrame(m_frame.designSize, m_frame.clearColor);
    else
        m_wrapped.beginFrameWithin(m_frame.designSize, m_frame.clearColor, area);
    // Every draw is issued, not just the changed ones: unchanged draws overlapping the area must
    // be painted again, in their order, under and over the changed ones.
    for (const Draw& draw : m_frame.draws) {
        const Vertex* vertices = &m_frame.vertices[draw.first];
        // The cast relies on drawQuad having recorded exactly four consecutive vertices.
        if (draw.quad)
            m_wrapped.drawQuad(draw.texture.get(), *reinterpret_cast<const Vertex(*)[4]>(vertices),
                               draw.blend);
        else
            m_wrapped.drawTriangles(draw.texture.get(), vertices, draw.count, draw.blend);
    }
    m_wrapped.endFrame();
    m_pixelsRedrawn = all ? static_cast<double>(m_frame.width) * m_frame.height
                          : static_cast<double>(area.width) * area.height;
    m_pixelsRedrawnInAll += m_pixelsRedrawn;
}

void PartialRedrawRenderer::drewInto(const RenderTarget& target) {
    if (std::find(m_drawnInto.begin(), m_drawnInto.end(), target.texture()) == m_drawnInto.end())
        m_drawnInto.push_back(target.texture());
}

void PartialRedrawRenderer::pushTarget(RenderTarget& target, bool clear, Color4F clearColor) {
    drewInto(target);
    // Counted only inside a frame; outside one, draws are forwarded whatever the depth.
    if (m_inFrame)
        ++m_targetDepth;
    m_wrapped.pushTarget(target, clear, clearColor);
}

void PartialRedrawRenderer::popTarget() {
    if (m_targetDepth > 0)
        --m_targetDepth;
    m_wrapped.popTarget();
}

void PartialRedrawRenderer::clearTarget(RenderTarget& target, Color4F clearColor) {
    drewInto(target);
    m_wrapped.clearTarget(target, clearColor);
}

} // namespace stage
