#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"

#include <initializer_list>

namespace stage {
class Canvas;
class Layer;
class Node;
class StampStroke;
} // namespace stage

// The salon's erasable picture: a canvas over the character into which a step bakes the look the
// player starts from, and from which a dragged tool erases stamps to uncover the look underneath.
// Everything here is in the layer's own, unsqueezed coordinates: the canvas is baked with the layer
// unsqueezed and then shown squeezed with it, so a stamp placed at a layer point shows exactly over
// the live node at that point.
class BeardCanvas {
public:
    // The stamp lands this far from the finger: at the tool's working end, not under the fingertip.
    static constexpr stage::Vec2 kStampOffset{-20.0f, 80.0f};
    // The stamp's picture: its size sets the eraser's footprint.
    static constexpr char kStampFile[] = "fire.png";

    BeardCanvas();
    ~BeardCanvas();
    BeardCanvas(const BeardCanvas&) = delete;
    BeardCanvas& operator=(const BeardCanvas&) = delete;

    // A transparent canvas on `layer` at z `z`: the whole design area, turned with the window
    // (768 x 1024 when the window is at least as tall as wide, else 1024 x 768).
    stage::Canvas* create(stage::Layer* layer, int z);
    stage::Canvas* canvas() const { return m_canvas; }

    // Clears the canvas and draws `nodes` into it in order, each as it looks now with its children
    // (hidden ones left out), while the layer is unsqueezed; the layer's scale is restored after.
    void bake(std::initializer_list<stage::Node*> nodes);
    void clear();

    // One stroke from the finger's previous to its current layer point: a stamp of scale
    // `stampScale` at every design unit of the way, from the current point back towards the previous
    // one (the previous point itself was stamped by the stroke before), each at point + kStampOffset.
    // A stroke of length 0 draws nothing. The canvas is drawn into once for the whole stroke, and
    // what it erases is what those stamps erase one after another.
    void eraseStroke(stage::Vec2 previous, stage::Vec2 current, float stampScale);

    // Stamps the last stroke drew.
    int lastStrokeStamps() const { return m_lastStrokeStamps; }

private:
    stage::Layer* m_layer = nullptr;
    stage::Canvas* m_canvas = nullptr;
    // The stroke's stamps, drawn into the canvas at once (as one strip over the swept area where the
    // stamp is round); stamps are drawn once and not kept.
    stage::RefPtr<stage::StampStroke> m_stroke;
    int m_lastStrokeStamps = 0;
};
