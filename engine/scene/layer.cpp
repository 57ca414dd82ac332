#include "engine/scene/layer.h"

#include "engine/base/design_size.h"

namespace stage {

Layer* Layer::create() {
    Layer* layer = new Layer();
    layer->autorelease();
    return layer;
}

Layer::Layer() {
    setContentSize(kDesignSize);
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
}

} // namespace stage
