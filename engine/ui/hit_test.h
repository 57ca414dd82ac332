#pragma once

#include "engine/scene/node.h"

namespace stage {

// Whether a scene point lies on the node's own content box, exactly (rotation included, edges
// inside). A node of no area, or squashed to nothing by a zero scale above it, is never hit.
inline bool hitsContent(const Node& node, Vec2 scenePoint) {
    Size size = node.getContentSize();
    if (size.width <= 0.0f || size.height <= 0.0f)
        return false;
    AffineTransform toScene = node.nodeToWorldTransform();
    // NOTE: the inverse of a singular transform would be meaningless.
    if (toScene.a * toScene.d - toScene.b * toScene.c == 0.0f)
        return false;
    return Rect({0.0f, 0.0f}, size).contains(toScene.inverse().apply(scenePoint));
}

// The node and every ancestor are visible: widgets hidden on screen ignore fingers.
inline bool isShownWithAncestors(const Node& node) {
    for (const Node* n = &node; n; n = n->getParent()) {
        if (!n->isVisible())
            return false;
    }
    return true;
}

} // namespace stage
