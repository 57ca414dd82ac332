#pragma once

#include "engine/base/ref.h"
#include "engine/render/draw_recording.h"
#include "engine/render/render_target.h"
#include "engine/scene/draw_order.h"
#include "engine/scene/node.h"

#include <cstdint>
#include <vector>

namespace stage {

class Renderer;

// A picture that nodes are drawn into (render to texture), shown like a sprite of its size, centred on
// its position. Its pixels are world space, one per design unit, origin bottom-left: a node drawn into
// it lands where it would appear on screen. Blend functions apply per draw, so a stamp drawn with
// source factor zero and destination factor one minus source alpha erases where it is opaque.
// Drawing happens on the director's renderer, inside or outside the frame: at once, or, while a picture
// drawn into it is still decoding, once the pictures are in (at the latest when the canvas is drawn or
// read), so building a screen does not wait for its pictures. Either way the result is the same.
class Canvas : public Node {
public:
    // Transparent at first.
    static Canvas* create(int width, int height);

    // Starts drawing into the picture, keeping what it shows / after clearing it to `color`.
    void begin();
    void beginWithClear(Color4F color);
    // Draws the node as it looks now, with its children (hidden ones left out), where its world
    // transform places it. Only between begin and end.
    void visit(Node* node);
    void end();
    bool isDrawing() const { return m_drawing; }

    void clear(Color4F color);

    RenderTarget* getRenderTarget() const { return m_target.get(); }
    Texture* getTexture() const { return m_target->texture(); }
    // The picture as RGBA8 premultiplied, top row first; false without a renderer that has pixels.
    bool readPixels(std::vector<std::uint8_t>& rgbaOut);

    void draw(Renderer& renderer, const AffineTransform& toScene) override;
    bool drawsInsideContentBox() const override { return true; }
    std::size_t prepareToDraw(Renderer& renderer) override;

protected:
    explicit Canvas(RenderTarget* target);
    ~Canvas() override;

private:
    Renderer* renderer();
    // Issues the draws kept for later into the picture.
    void issuePending();

    RefPtr<RenderTarget> m_target;
    DrawOrder m_order;
    DrawRecording m_pending;
    Renderer* m_drawingWith = nullptr;
    bool m_drawing = false;
};

} // namespace stage
