/*
 * Builds a node of design size whose centre anchor serves scale and rotation, not placement.
 */
#include "engine/scene/scene.h"

#include "engine/base/design_size.h"

namespace stage {

Scene* Scene::create() {
    return autoreleased(new Scene());
}

Scene::Scene() {
    setContentSize(kDesignSize);
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
}

} // namespace stage
