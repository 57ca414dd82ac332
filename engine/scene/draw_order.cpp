#include "engine/scene/draw_order.h"

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace stage {

void DrawOrder::build(Node* root, Hidden hidden) {
    build(root, AffineTransform::identity(), hidden);
}

namespace {

bool sameTransform(const AffineTransform& l, const AffineTransform& r) {
    return l.a == r.a && l.b == r.b && l.c == r.c && l.d == r.d && l.tx == r.tx && l.ty == r.ty;
}

} // namespace

void DrawOrder::draw(Renderer& renderer, Node* root, const AffineTransform& placement) {
    if (!root)
        return;
    build(root, placement);
    // What covers what is known from the pictures' pixels; a recording draws everything instead.
    if (renderer.keepsDrawsForLater())
        m_hidden.assign(m_entries.size(), kShown);
    else
        markHidden();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_hidden[i] == kShown && i + 1 < m_entries.size() && m_hidden[i + 1] == kShown &&
            sameTransform(m_entries[i].toScene, m_entries[i + 1].toScene) && !renderer.keepsDrawsForLater()) {
            // The same see-through sheet laid twice (the popups' dimmers) fills the screen once.
            auto* first = dynamic_cast<Sprite*>(m_entries[i].node);
            auto* second = dynamic_cast<Sprite*>(m_entries[i + 1].node);
            if (first && second && first->drawsLike(*second)) {
                first->drawTwice(renderer, m_entries[i].toScene);
                ++i;
                continue;
            }
        }
        if (m_hidden[i] == kShown) {
            m_entries[i].node->draw(renderer, m_entries[i].toScene);
        } else if (m_hidden[i] == kPartlyCovered) {
            m_cutOut.use(renderer, m_holes[i]);
            m_entries[i].node->draw(m_cutOut, m_entries[i].toScene);
        }
    }
}

namespace {

// Positions come from float transforms: a thousandth of a unit is far below a pixel.
constexpr float kEdgeTolerance = 1e-3f;

Rect boxInScene(const AffineTransform& t, Size size) {
    const Vec2 corners[4] = {t.apply({0.0f, 0.0f}), t.apply({size.width, 0.0f}), t.apply({0.0f, size.height}),
                             t.apply({size.width, size.height})};
    float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
    for (const Vec2& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    return {left, bottom, right - left, top - bottom};
}

bool inside(const Rect& box, const Rect& cover) {
    return box.minX() >= cover.minX() - kEdgeTolerance && box.maxX() <= cover.maxX() + kEdgeTolerance &&
           box.minY() >= cover.minY() - kEdgeTolerance && box.maxY() <= cover.maxY() + kEdgeTolerance;
}

// The part of `cover` inside `box`, empty when they do not meet.
Rect overlap(const Rect& box, const Rect& cover) {
    const float left = std::max(box.minX(), cover.minX()), right = std::min(box.maxX(), cover.maxX());
    const float bottom = std::max(box.minY(), cover.minY()), top = std::min(box.maxY(), cover.maxY());
    return right > left && top > bottom ? Rect(left, bottom, right - left, top - bottom) : Rect();
}

// A hole is kept this far inside its cover, in design units, so every pixel at its edge is drawn by
// the cover or by what lies under it, whatever way rounding goes.
constexpr float kHoleInset = 2.0f;

} // namespace

void DrawOrder::markHidden() {
    m_hidden.assign(m_entries.size(), kShown);
    m_holes.resize(m_entries.size());
    // The largest opaque boxes met so far, going down from the top: only axis-aligned ones cover a
    // rectangle of the frame exactly.
    std::array<Rect, 4> covers;
    std::size_t count = 0;
    for (std::size_t i = m_entries.size(); i-- > 0;) {
        const Node* node = m_entries[i].node;
        const AffineTransform& t = m_entries[i].toScene;
        if (count > 0 && node->drawsInsideContentBox()) {
            const Rect box = boxInScene(t, node->getContentSize());
            if (std::any_of(covers.begin(), covers.begin() + static_cast<std::ptrdiff_t>(count),
                            [&box](const Rect& cover) { return inside(box, cover); })) {
                m_hidden[i] = kCovered;
                continue;
            }
            // Partly under an opaque box drawn later: what it would draw there nobody sees, so it
            // is drawn around the largest such box (a dimming sheet under a panel fills less).
            float largest = 0.0f;
            const bool cuttable = std::min(box.size.width, box.size.height) >= CutOutRenderer::kSmallestCut;
            for (std::size_t k = 0; cuttable && k < count; ++k) {
                const Rect part = overlap(box, covers[k]);
                if (part.size.width * part.size.height > largest) {
                    largest = part.size.width * part.size.height;
                    m_holes[i] = Rect(covers[k].minX() + kHoleInset, covers[k].minY() + kHoleInset,
                                      covers[k].size.width - 2.0f * kHoleInset,
                                      covers[k].size.height - 2.0f * kHoleInset);
                }
            }
            if (largest > 0.0f &&
                std::min(m_holes[i].size.width, m_holes[i].size.height) >= CutOutRenderer::kSmallestCut)
                m_hidden[i] = kPartlyCovered;
        }
        Rect opaque;
        if (std::abs(t.b) > 1e-6f || std::abs(t.c) > 1e-6f || !node->opaqueBox(opaque))
            continue;
        const Rect box =
            boxInScene(t * AffineTransform::translation(opaque.minX(), opaque.minY()), opaque.size);
        const float area = box.size.width * box.size.height;
        if (count < covers.size()) {
            covers[count++] = box;
            continue;
        }
        auto smallest = std::min_element(covers.begin(), covers.end(), [](const Rect& l, const Rect& r) {
            return l.size.width * l.size.height < r.size.width * r.size.height;
        });
        if (smallest->size.width * smallest->size.height < area)
            *smallest = box;
    }
}

void DrawOrder::build(Node* root, const AffineTransform& rootParent, Hidden hidden) {
    m_entries.clear();
    m_z.clear();
    m_hasGlobalZ = false;
    m_keepHidden = hidden == Hidden::Keep;
    if (root)
        visit(root, rootParent);
    if (!m_hasGlobalZ)
        return;
    // Usually a handful of distinct global z values: one stable pass per value, lowest first.
    std::array<float, 8> values;
    std::size_t distinct = 0;
    for (float z : m_z) {
        if (std::find(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(distinct), z) !=
            values.begin() + static_cast<std::ptrdiff_t>(distinct))
            continue;
        if (distinct == values.size()) {
            sortByKeys();
            return;
        }
        values[distinct++] = z;
    }
    // Insertion sort of at most eight values.
    for (std::size_t i = 1; i < distinct; ++i) {
        for (std::size_t j = i; j > 0 && values[j] < values[j - 1]; --j)
            std::swap(values[j], values[j - 1]);
    }
    // Global z values 0, 2, 0, -1 for A, B, C, D give the passes -1, 0, 2 and the order D, A, C,
    // B.
    m_sorted.clear();
    for (std::size_t v = 0; v < distinct; ++v) {
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (m_z[i] == values[v])
                m_sorted.push_back(m_entries[i]);
        }
    }
    // m_z stays in tree order and no longer matches m_entries; nothing reads it before the next
    // build clears it.
    m_entries.swap(m_sorted);
}

void DrawOrder::sortByKeys() {
    // std::stable_sort may allocate; sorting keys with the tree index as tie-break is stable and
    // reuses our buffers.
    m_keys.clear();
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_keys.push_back({m_z[i], static_cast<std::uint32_t>(i)});
    std::sort(m_keys.begin(), m_keys.end(), [](const Key& l, const Key& r) {
        return l.globalZ < r.globalZ || (l.globalZ == r.globalZ && l.index < r.index);
    });
    m_sorted.clear();
    for (const Key& key : m_keys)
        m_sorted.push_back(m_entries[key.index]);
    m_entries.swap(m_sorted);
}

void DrawOrder::visit(Node* node, const AffineTransform& parent) {
    if (!m_keepHidden && !node->isVisible())
        return;
    // The right-hand transform applies first: node to parent, then parent to scene.
    AffineTransform toScene = parent * node->nodeToParentTransform();
    const float z = node->getGlobalZOrder();
    if (z != 0.0f)
        m_hasGlobalZ = true;
    const std::vector<RefPtr<Node>>& children = node->getChildren();
    std::size_t i = 0;
    // Relies on the children being sorted by local z: the loop stops at the first one not below
    // zero, and the same index carries on after the node itself.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        visit(children[i].get(), toScene);
    m_entries.push_back({node, toScene});
    // Zeros are recorded too, since they take part in the ordering once another node has a nonzero
    // value.
    m_z.push_back(z);
    for (; i < children.size(); ++i)
        visit(children[i].get(), toScene);
}

} // namespace stage
