/*
 * Draws nodes into a render target and shows the result as one quad. Between begin() and end(),
 * visit() records a node's draws in m_pending and replays them at once unless a picture is still
 * decoding. What is kept goes out through issuePending(), which draw(), readPixels() and
 * prepareToDraw() call. The begin and end calls must pair up under the same current renderer.
 */
#include "engine/scene/canvas.h"

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"

namespace stage {

Canvas* Canvas::create(int width, int height) {
    return autoreleased(new Canvas(RenderTarget::create(width, height)));
}

Canvas::Canvas(RenderTarget* target) : m_target(target) {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({static_cast<float>(m_target->pixelWidth()), static_cast<float>(m_target->pixelHeight())});
}

Canvas::~Canvas() {
    if (m_drawing)
        end();
}

Renderer* Canvas::renderer() {
    Renderer* current = Renderer::current();
    if (current == nullptr) {
        // Static, so the warning comes once for all canvases together, not once for each.
        static bool warned = false;
        if (!warned)
            log("canvas", "no renderer: canvas drawing is skipped");
        warned = true;
    }
    return current;
}

// Without a renderer m_drawing stays false, so the visit() and end() that follow do nothing.
void Canvas::begin() {
    if (m_drawing)
        return;
    Renderer* r = renderer();
    if (r == nullptr)
        return;
    r->pushTarget(*m_target, false, {});
    m_drawingWith = r;
    m_drawing = true;
}

void Canvas::beginWithClear(Color4F color) {
    if (m_drawing)
        return;
    Renderer* r = renderer();
    if (r == nullptr)
        return;
    // Cleared, nothing drawn before shows.
    m_pending.clear();
    r->pushTarget(*m_target, true, color);
    m_drawingWith = r;
    m_drawing = true;
}

void Canvas::visit(Node* node) {
    if (!m_drawing || node == nullptr || Renderer::current() != m_drawingWith)
        return;
    const Node* parent = node->getParent();
    // Takes the parent's transform, not the node's own; a node without a parent starts from
    // identity.
    m_order.draw(m_pending, node,
                 parent != nullptr ? parent->nodeToWorldTransform() : AffineTransform::identity());
    m_order.clear();
    // At once unless a picture drawn (now or before) is still decoding.
    if (!m_pending.waitsForPictures())
        m_pending.replay(*m_drawingWith);
}

void Canvas::end() {
    if (!m_drawing)
        return;
    m_drawing = false;
    // The target is popped only from the renderer it was pushed on; if another is current by now,
    // the kept draws are dropped instead.
    if (Renderer::current() == m_drawingWith) {
        m_drawingWith->popTarget();
    } else {
        m_pending.clear();
    }
    m_drawingWith = nullptr;
}

void Canvas::issuePending() {
    Renderer* r = Renderer::current();
    if (m_pending.empty() || r == nullptr)
        return;
    // Pushed without clearing, so the kept draws land on top of what the picture already shows.
    r->pushTarget(*m_target, false, {});
    m_pending.replay(*r);
    r->popTarget();
}

void Canvas::clear(Color4F color) {
    // Draws kept from before would otherwise be replayed over the cleared picture.
    m_pending.clear();
    if (Renderer* r = renderer())
        r->clearTarget(*m_target, color);
}

bool Canvas::readPixels(std::vector<std::uint8_t>& rgbaOut) {
    issuePending();
    Renderer* r = Renderer::current();
    return r != nullptr && r->readTarget(*m_target, rgbaOut);
}

// Returns 0 when nothing is kept or a picture is still decoding, otherwise the whole texture's
// bytes, however few draws were kept.
std::size_t Canvas::prepareToDraw(Renderer& renderer) {
    if (m_pending.empty() || m_pending.waitsForPictures())
        return 0;
    issuePending();
    return m_target->texture()->byteSize();
}

void Canvas::draw(Renderer& renderer, const AffineTransform& toScene) {
    // NOTE: drawn into itself, the canvas would read the picture it writes.
    if (m_drawing)
        return;
    // Unlike prepareToDraw(), this does not put the kept draws off while pictures decode.
    issuePending();
    Sprite::drawQuad(renderer, toScene, m_target->texture(), getContentSize(), TextureCoords{}, getColor(),
                     getOpacity(), BlendFunc::premultiplied());
}

} // namespace stage
