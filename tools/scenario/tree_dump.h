#pragma once

#include <string>

namespace stage {
class Node;
}

namespace scenario {

// The tree under `root` as one JSON object per node: class, image (sprites with a file), text (labels),
// position, anchor, scale [x, y], rotation, opacity, color [r, g, b], visible, tag, z, box
// ([x, y, width, height] in the root's parent space, the scene's: design units on screen), actions
// (number running) and children in drawing order.
std::string dumpTree(const stage::Node& root);

} // namespace scenario
