/*
 * Makes a design-sized node whose central anchor serves as pivot but does not shift its position.
 */
#include "engine/scene/layer.h"

#include "engine/base/design_size.h"

namespace stage {

Layer* Layer::create() {
    return autoreleased(new Layer());
}

Layer::Layer() {
    setContentSize(kDesignSize);
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
}

} // namespace stage
