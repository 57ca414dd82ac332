#pragma once

#include "engine/scene/node.h"

namespace stage {

// Covers the whole design area. Placed by its lower-left corner, it scales and rotates about its
// centre, so a layer squeezed to scaleY 0.8 draws its point y at 512 + 0.8 (y - 512).
class Layer : public Node {
public:
    static Layer* create();

protected:
    Layer();
};

} // namespace stage
