#include "salon/beard_canvas.h"

#include "engine/core/director.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/canvas.h"
#include "engine/scene/layer.h"
#include "engine/scene/stamp_stroke.h"

#include <cmath>

namespace {

// Where the stamp's opaque texels are, the canvas becomes transparent; partly transparent texels thin
// it.
constexpr stage::BlendFunc kEraseBlend{stage::blend::kZero, stage::blend::kOneMinusSrcAlpha};

} // namespace

BeardCanvas::BeardCanvas() = default;

// Here, where the stamp's type is complete.
BeardCanvas::~BeardCanvas() = default;

stage::Canvas* BeardCanvas::create(stage::Layer* layer, int z) {
    const stage::Size window = stage::Director::shared().frameSize();
    const bool portrait = window.height >= window.width;
    const int width = portrait ? 768 : 1024;
    const int height = portrait ? 1024 : 768;
    m_layer = layer;
    m_canvas = stage::Canvas::create(width, height);
    m_canvas->setPosition(static_cast<float>(width) / 2.0f, static_cast<float>(height) / 2.0f);
    layer->addChild(m_canvas, z);
    m_stroke = stage::StampStroke::create(stage::TextureCache::shared().texture(kStampFile));
    m_stroke->setBlendFunc(kEraseBlend);
    return m_canvas;
}

void BeardCanvas::bake(std::initializer_list<stage::Node*> nodes) {
    if (m_canvas == nullptr)
        return;
    // NOTE: the canvas takes nodes where they land on screen; unsqueezed, that is their layer point.
    const float scaleY = m_layer->getScaleY();
    m_layer->setScaleY(1.0f);
    m_canvas->beginWithClear({0.0f, 0.0f, 0.0f, 0.0f});
    for (stage::Node* node : nodes)
        m_canvas->visit(node);
    m_canvas->end();
    m_layer->setScaleY(scaleY);
}

void BeardCanvas::clear() {
    if (m_canvas != nullptr)
        m_canvas->clear({0.0f, 0.0f, 0.0f, 0.0f});
}

void BeardCanvas::eraseStroke(stage::Vec2 previous, stage::Vec2 current, float stampScale) {
    m_lastStrokeStamps = 0;
    if (m_canvas == nullptr)
        return;
    const stage::Vec2 way = previous - current;
    const float length = std::sqrt(way.x * way.x + way.y * way.y);
    // A point off at infinity (or not a number) gives no stroke either.
    if (!(length > 0.0f) || !std::isfinite(length))
        return;
    // The canvas's pixel (0, 0) is its lower-left corner in the layer.
    const stage::Size size = m_canvas->getContentSize();
    const stage::Vec2 corner = m_canvas->getPosition() - stage::Vec2{size.width / 2.0f, size.height / 2.0f};
    const stage::Vec2 start = current + kStampOffset - corner;
    // k = 0, 1, ... while k < length: one stamp a unit from the current point towards the previous.
    const int stamps = static_cast<int>(std::ceil(length));
    m_stroke->setStampScale(stampScale);
    m_stroke->setRun(start, way * (1.0f / length), stamps);
    m_canvas->begin();
    m_canvas->visit(m_stroke.get());
    m_lastStrokeStamps = stamps;
    m_canvas->end();
}
