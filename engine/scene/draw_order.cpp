#include "engine/scene/draw_order.h"

#include "engine/scene/node.h"

#include <algorithm>

namespace stage {

void DrawOrder::build(Node* root) {
    build(root, AffineTransform::identity());
}

void DrawOrder::build(Node* root, const AffineTransform& rootParent) {
    m_entries.clear();
    m_hasGlobalZ = false;
    if (root)
        visit(root, rootParent);
    if (!m_hasGlobalZ)
        return;
    // std::stable_sort may allocate; sorting keys with the tree index as tie-break is stable and
    // reuses our buffers.
    m_keys.clear();
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_keys.push_back({m_entries[i].node->getGlobalZOrder(), static_cast<std::uint32_t>(i)});
    std::sort(m_keys.begin(), m_keys.end(), [](const Key& l, const Key& r) {
        return l.globalZ < r.globalZ || (l.globalZ == r.globalZ && l.index < r.index);
    });
    m_sorted.clear();
    for (const Key& key : m_keys)
        m_sorted.push_back(m_entries[key.index]);
    m_entries.swap(m_sorted);
}

void DrawOrder::visit(Node* node, const AffineTransform& parent) {
    if (!node->isVisible())
        return;
    AffineTransform toScene = parent * node->nodeToParentTransform();
    if (node->getGlobalZOrder() != 0.0f)
        m_hasGlobalZ = true;
    const std::vector<RefPtr<Node>>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        visit(children[i].get(), toScene);
    m_entries.push_back({node, toScene});
    for (; i < children.size(); ++i)
        visit(children[i].get(), toScene);
}

} // namespace stage
