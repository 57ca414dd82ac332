#pragma once

#include "engine/scene/node.h"

namespace stage {

// Covers the whole design area. Placed by its lower-left corner, it scales and rotates about its
// centre, so a scene squeezed to scaleY 0.8 draws its point y at 512 + 0.8 (y - 512).
class Scene : public Node {
public:
    static Scene* create();

protected:
    Scene();
};

} // namespace stage
