/*
 * Flattens a node tree into a list in drawing order, each entry with its transform to the scene.
 * build has visit fill m_entries and m_z in step, and reorders them only when some node has a
 * nonzero global z. Up to eight distinct values are handled by passes over the list, more by a key
 * sort.
 */
#include "engine/scene/draw_order.h"

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <array>

namespace stage {

void DrawOrder::build(Node* root, Hidden hidden) {
    build(root, AffineTransform::identity(), hidden);
}

void DrawOrder::draw(Renderer& renderer, Node* root, const AffineTransform& placement) {
    if (!root)
        return;
    build(root, placement);
    // A node's draw must not rebuild or clear this same list, as the loop is still walking it.
    for (const DrawEntry& entry : m_entries)
        entry.node->draw(renderer, entry.toScene);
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
