#pragma once

#include "engine/base/math.h"
#include "engine/scene/cut_out_renderer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stage {

class Node;
class Renderer;

// One node to draw and its node-to-scene transform.
struct DrawEntry {
    Node* node = nullptr;
    AffineTransform toScene;
};

// The nodes of a tree in drawing order: per node, its children with z < 0, then the node, then the
// other children (ties by the order they were added); then a stable re-sort by global z. Invisible
// nodes are skipped with their subtrees unless asked to keep them. The renderer draws front to back of
// this list; the event dispatcher builds the same list keeping hidden nodes (hiding a node only hides
// it on screen) and asks from the back, so what is drawn on top is asked first.
// Rebuilt every frame; once warm it allocates nothing. Entries point at nodes that live at least to
// the end of the frame (removed nodes wait in the autorelease pool).
class DrawOrder {
public:
    enum class Hidden { Skip, Keep };

    // The root's own transform is included: entries map into the space the root is placed in.
    void build(Node* root, Hidden hidden = Hidden::Skip);
    // The same, with the root's space mapped by `rootParent` (a transition moving a whole scene).
    void build(Node* root, const AffineTransform& rootParent, Hidden hidden = Hidden::Skip);
    void clear() { m_entries.clear(); }
    // Builds the list for the tree with its root placed by `placement` and draws it, front to back,
    // leaving out nodes that opaque boxes drawn later hide wholly, and the parts of quads that such a
    // box hides.
    void draw(Renderer& renderer, Node* root, const AffineTransform& placement);

    const std::vector<DrawEntry>& entries() const { return m_entries; }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const DrawEntry& operator[](std::size_t i) const { return m_entries[i]; }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    struct Key {
        float globalZ;
        std::uint32_t index;
    };

    void visit(Node* node, const AffineTransform& parent);
    // Flags the entries that nodes drawn later cover with opaque pixels: drawing them changes nothing.
    void markHidden();
    void sortByKeys();

    std::vector<DrawEntry> m_entries;
    // Global z per entry, read by the re-sort without going back to the nodes.
    std::vector<float> m_z;
    std::vector<Key> m_keys;
    std::vector<DrawEntry> m_sorted;
    // Per entry: drawn, left out, or drawn around m_holes' rectangle (scene space).
    static constexpr std::uint8_t kShown = 0;
    static constexpr std::uint8_t kCovered = 1;
    static constexpr std::uint8_t kPartlyCovered = 2;
    std::vector<std::uint8_t> m_hidden;
    std::vector<Rect> m_holes;
    CutOutRenderer m_cutOut;
    bool m_hasGlobalZ = false;
    bool m_keepHidden = false;
};

} // namespace stage
