/*
 * Records which nodes a canvas draws and when its render target is open, using a null renderer
 * that counts quads and tracks target depth. Each test that draws registers its own stack renderer
 * with the director before it creates a canvas. Drawing needs begin, visit and end in that order,
 * and the tests also cover repeated calls, a missing renderer and a canvas destroyed midway.
 */
#include "engine/scene/canvas.h"

#include "engine/core/director.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

class CanvasTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The renderer was a local of the test body and no longer exists here, so the director
        // lets go of it before the drain destroys canvases that might reach for it.
        Director::shared().setRenderer(nullptr);
        AutoreleasePool::shared().drain();
    }

    static Sprite* solid(float x, float y) {
        Sprite* s = Sprite::createWithTexture(Texture::create(1, 1, {255, 255, 255, 255}));
        s->setPosition(x, y);
        return s;
    }
};

TEST_F(CanvasTest, DrawsVisitedNodesIntoItsTargetBetweenBeginAndEnd) {
    NullRenderer renderer;
    Director::shared().setRenderer(&renderer);
    Canvas* canvas = Canvas::create(64, 32);
    EXPECT_EQ(canvas->getContentSize(), (Size{64, 32}));
    EXPECT_EQ(canvas->getAnchorPoint(), (Vec2{0.5f, 0.5f}));

    Sprite* parent = solid(1, 1);
    Sprite* shown = solid(2, 2);
    Sprite* hidden = solid(3, 3);
    hidden->setVisible(false);
    parent->addChild(shown);
    parent->addChild(hidden);

    canvas->visit(parent); // not drawing yet
    EXPECT_EQ(renderer.quadsThisFrame(), 0);
    canvas->beginWithClear({0, 0, 0, 0});
    canvas->begin(); // already drawing: no second target
    EXPECT_TRUE(canvas->isDrawing());
    EXPECT_EQ(renderer.targetDepth(), 1);
    canvas->visit(parent);
    // Two quads are the parent and the shown child; the hidden one adds none.
    EXPECT_EQ(renderer.quadsThisFrame(), 2);
    canvas->end();
    // The second end finds nothing open, so the target depth stays at 0 and does not go negative.
    canvas->end();
    EXPECT_FALSE(canvas->isDrawing());
    EXPECT_EQ(renderer.targetDepth(), 0);
}

TEST_F(CanvasTest, WithoutARendererNothingHappens) {
    Canvas* canvas = Canvas::create(8, 8);
    canvas->begin();
    EXPECT_FALSE(canvas->isDrawing());
    canvas->visit(solid(1, 1));
    canvas->end();
    canvas->clear({1, 0, 0, 1});
    std::vector<std::uint8_t> pixels;
    EXPECT_FALSE(canvas->readPixels(pixels));
}

TEST_F(CanvasTest, ACanvasLeftDrawingEndsWhenItGoes) {
    NullRenderer renderer;
    Director::shared().setRenderer(&renderer);
    {
        RefPtr<Canvas> canvas = Canvas::create(8, 8);
        canvas->begin();
        // Gives up the pool's reference, which leaves the RefPtr as the last owner and makes the
        // closing brace destroy the canvas while it is still drawing.
        AutoreleasePool::shared().drain();
    }
    EXPECT_EQ(renderer.targetDepth(), 0);
}

} // namespace
} // namespace stage
