/*
 * Checks drawing nodes into a canvas, an off-screen picture that is itself a node. Each test opens
 * a pass with begin or beginWithClear, visits nodes, closes it with end, then reads the pixels
 * back or draws the canvas on screen. The expected colours are premultiplied and follow from the
 * stamp's geometry and the blend factors. The last test visits a picture that is still decoding
 * and compares the result with the same scene drawn from a finished one.
 */
#include "engine/scene/canvas.h"

#include "engine/render/gpu_fixture.h"
#include "engine/render/picture_decoder.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

using testing::GpuTest;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kClear{0, 0, 0, 0};
// The source adds nothing and the canvas keeps 1 - alpha of itself. Alpha 255 leaves 0; alpha 128
// leaves 255 * 127 / 255 = 127.
constexpr BlendFunc kErase{blend::kZero, blend::kOneMinusSrcAlpha};

class CanvasGpuTest : public GpuTest {
protected:
    // 16 x 16: an opaque 8 x 8 middle in a half-transparent ring 4 pixels wide.
    static Texture* stampTexture() {
        std::vector<std::uint8_t> pixels(16 * 16 * 4);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool middle = x >= 4 && x < 12 && y >= 4 && y < 12;
                const std::uint8_t a = middle ? 255 : 128;
                std::uint8_t* p = &pixels[(y * 16 + x) * 4];
                // Premultiplied white: colour equals alpha. Erasing uses only the alpha.
                p[0] = p[1] = p[2] = p[3] = a;
            }
        return Texture::create(16, 16, std::move(pixels));
    }

    // Doubled in size, the 16 texel picture covers 32 pixels about the given point: the opaque
    // middle reaches 8 pixels from it, the ring 16.
    static Sprite* stamp(Vec2 at) {
        Sprite* s = Sprite::createWithTexture(stampTexture());
        s->setPosition(at);
        s->setScale(2.0f);
        s->setBlendFunc(kErase);
        return s;
    }

    std::vector<std::uint8_t> canvasPixels(Canvas* canvas) {
        std::vector<std::uint8_t> pixels;
        EXPECT_TRUE(canvas->readPixels(pixels));
        return pixels;
    }
};

TEST_F(CanvasGpuTest, AnEraseStampMakesTheCanvasTransparentExactlyWhereItIsOpaque) {
    Layer* layer = Layer::create();
    Canvas* canvas = Canvas::create(kWidth, kHeight);
    // Centred on the screen at full size, so a canvas pixel and the screen pixel with the same
    // coordinates show the same spot.
    canvas->setPosition(kWidth / 2, kHeight / 2);
    layer->addChild(canvas);
    canvas->beginWithClear({1, 0, 0, 1});
    canvas->end();

    // Plain begin keeps what the canvas holds. The stamp needs the red from the first pass, or
    // there would be nothing to erase.
    canvas->begin();
    canvas->visit(stamp({40, 40}));
    canvas->end();

    const auto pixels = canvasPixels(canvas);
    auto at = [&](int x, int y) { return pixelOf(pixels, kWidth, kHeight, x, y); };
    // Opaque middle: 32 to 48; the half-transparent ring reaches 24 and 56.
    EXPECT_TRUE(near(at(40, 40), kClear)) << at(40, 40);
    EXPECT_TRUE(near(at(34, 46), kClear)) << at(34, 46);
    // x 28 lies in the ring, between 24 and 32, where half the red and half the alpha are left.
    EXPECT_TRUE(near(at(28, 40), {127, 0, 0, 127})) << at(28, 40);
    EXPECT_TRUE(near(at(20, 40), kRed)) << at(20, 40);
    EXPECT_TRUE(near(at(40, 60), kRed)) << at(40, 60);
    EXPECT_TRUE(near(at(100, 100), kRed)) << at(100, 100);

    // On screen the erased part shows what lies under the canvas.
    Sprite* under = Sprite::createWithTexture(solidTexture(kWidth, kHeight, kBlue));
    under->setPosition(kWidth / 2, kHeight / 2);
    // z -1 draws the blue sprite before the canvas, which was added at the default z.
    layer->addChild(under, -1);
    drawFrame(layer);
    EXPECT_TRUE(near(pixel(40, 40), kBlue)) << pixel(40, 40);
    // The canvas adds its 127 red and lets 128 / 255 of the blue through. That is one off the
    // numbers here, which near allows for.
    EXPECT_TRUE(near(pixel(28, 40), {128, 0, 127, 255})) << pixel(28, 40);
    EXPECT_TRUE(near(pixel(100, 100), kRed)) << pixel(100, 100);
}

TEST_F(CanvasGpuTest, AStrokeOfStampsInOneBeginEndErasesAlongThePath) {
    Canvas* canvas = Canvas::create(kWidth, kHeight);
    canvas->beginWithClear({1, 0, 0, 1});
    // The stamps are one pixel apart and their opaque middles 16 wide, so the erased band has no
    // gaps.
    for (int x = 30; x <= 90; ++x)
        canvas->visit(stamp({float(x), 64}));
    canvas->end();
    const auto pixels = canvasPixels(canvas);
    // The middles erase from 30 - 8 = 22 to 90 + 8 = 98. The samples 24, 32 and so on up to 96 lie
    // inside, so 0 is expected at each.
    for (int x = 24; x < 104; x += 8)
        EXPECT_EQ(pixelOf(pixels, kWidth, kHeight, x, 64).a, x < 30 - 8 || x > 90 + 8 ? 255 : 0) << x;
    // 36 pixels off the path, beyond the 16 a stamp reaches.
    EXPECT_EQ(pixelOf(pixels, kWidth, kHeight, 60, 100).a, 255);

    canvas->clear({0, 0, 0, 0});
    // Alpha in column 10. The stroke reached no further left than 30 - 16 = 14, so this pixel was
    // still opaque until clear, which is called here outside a begin and end pair.
    EXPECT_EQ(canvasPixels(canvas)[(64 * kWidth + 10) * 4 + 3], 0);
}

TEST_F(CanvasGpuTest, NodesLandWhereTheyAppearOnScreenAndTheCanvasShowsUpright) {
    Layer* layer = Layer::create();
    layer->setPosition(10, 20);
    Sprite* s = Sprite::createWithTexture(solidTexture(10, 10, kBlue));
    s->setPosition(30, 70);
    // Its centre lies on the parent's lower-left corner, world (35, 85), so it would turn (36, 86)
    // red if hidden nodes were drawn.
    Sprite* hiddenChild = Sprite::createWithTexture(solidTexture(10, 10, kRed));
    hiddenChild->setVisible(false);
    s->addChild(hiddenChild);
    layer->addChild(s);

    Canvas* canvas = Canvas::create(kWidth, kHeight);
    canvas->beginWithClear({0, 0, 0, 0});
    // Only the sprite is visited, but its parent's offset must still count: (10, 20) + (30, 70) =
    // (40, 90).
    canvas->visit(s);
    canvas->end();
    const auto pixels = canvasPixels(canvas);
    // World (40, 90), 10 x 10 about it.
    EXPECT_TRUE(near(pixelOf(pixels, kWidth, kHeight, 36, 86), kBlue));
    EXPECT_TRUE(near(pixelOf(pixels, kWidth, kHeight, 44, 94), kBlue));
    // The sprite's lower edge is at y 85, so this point is just outside it.
    EXPECT_TRUE(near(pixelOf(pixels, kWidth, kHeight, 40, 80), kClear));
    EXPECT_TRUE(near(pixelOf(pixels, kWidth, kHeight, 40, 30), kClear));

    // Shown at the screen's centre at half opacity, the picture is where it was taken.
    Node* root = Node::create();
    canvas->setPosition(kWidth / 2, kHeight / 2);
    // Opacity 128 scales the blue to 255 * 128 / 255 = 128 over the black screen.
    canvas->setOpacity(128);
    root->addChild(canvas);
    drawFrame(root);
    EXPECT_TRUE(near(pixel(40, 90), {0, 0, 128, 255})) << pixel(40, 90);
    EXPECT_TRUE(near(pixel(40, 30), {0, 0, 0, 255})) << pixel(40, 30);
}

TEST_F(CanvasGpuTest, ACanvasInsideTheVisitedTreeDoesNotDrawIntoItself) {
    Layer* layer = Layer::create();
    Canvas* canvas = Canvas::create(kWidth, kHeight);
    canvas->setPosition(kWidth / 2, kHeight / 2);
    Sprite* s = Sprite::createWithTexture(solidTexture(8, 8, kBlue));
    s->setPosition(10, 10);
    layer->addChild(canvas);
    layer->addChild(s);
    canvas->beginWithClear({0, 0, 0, 0});
    // The walk reaches the canvas while it is the render target. OpenGL ES leaves sampling a
    // texture that is being drawn to undefined, so the canvas has to leave itself out and still
    // let its sibling draw.
    canvas->visit(layer);
    canvas->end();
    const auto pixels = canvasPixels(canvas);
    EXPECT_TRUE(near(pixelOf(pixels, kWidth, kHeight, 10, 10), kBlue));
    EXPECT_TRUE(near(pixelOf(pixels, kWidth, kHeight, 64, 64), kClear));
}

TEST_F(CanvasGpuTest, NodesDrawnWhileTheirPictureDecodesLandAsTheyWereWhenDrawn) {
    // 16 x 16: a transparent border 3 texels wide round an opaque middle and a half-transparent ring,
    // so that a picture whose texels are known is drawn trimmed and partly without blending.
    std::vector<std::uint8_t> texels(16 * 16 * 4, 0);
    for (int y = 3; y < 13; ++y)
        for (int x = 3; x < 13; ++x) {
            const bool middle = x >= 5 && x < 11 && y >= 5 && y < 11;
            std::uint8_t* p = &texels[(y * 16 + x) * 4];
            // Premultiplied: the ring's 60 and 20 stay below its alpha of 128. The blue byte stays
            // 0, so blue in the result comes from the sprite beneath.
            p[0] = middle ? 200 : 60;
            p[1] = middle ? 40 : 20;
            p[3] = middle ? 255 : 128;
        }
    auto bake = [this](Texture* picture, bool moveAfter) {
        Layer* layer = Layer::create();
        Sprite* under = Sprite::createWithTexture(solidTexture(40, 40, kBlue));
        under->setPosition(40, 40);
        Sprite* s = Sprite::createWithTexture(picture);
        // The half pixel in x puts the sprite's left edge at 38.5 - 16 = 22.5, off the pixel grid.
        // A late picture placed or trimmed a little differently would show along its edges.
        s->setPosition(38.5f, 41.0f);
        s->setScale(2.0f);
        layer->addChild(under);
        layer->addChild(s);
        Canvas* canvas = Canvas::create(kWidth, kHeight);
        canvas->beginWithClear({0, 0, 0, 0});
        canvas->visit(layer);
        canvas->end();
        // What the canvas took is what the nodes were when visited.
        if (moveAfter)
            s->setPosition(90, 90);
        return canvas;
    };

    Texture* known = Texture::create(16, 16, texels);
    // Set by hand to what the decoder reports for the late picture below, so both are drawn in the
    // same pieces.
    known->setVisibleTexels({3, 3, 10, 10});
    known->setOpaqueTexels({5, 5, 6, 6});
    const std::vector<std::uint8_t> expected = canvasPixels(bake(known, false));

    auto job = std::make_shared<DecodeJob>();
    Texture* late = Texture::createDecoding(16, 16, "late.png", job);
    // The sprite is moved to (90, 90) after the pass ends and before the picture arrives. A canvas
    // that looked at the node again later would draw it in the wrong place.
    Canvas* canvas = bake(late, true);
    // The visit did not wait for the picture.
    EXPECT_TRUE(late->isDecoding());
    DecodedPicture decoded;
    decoded.ok = true;
    decoded.width = decoded.height = 16;
    decoded.visible = {3, 3, 10, 10};
    decoded.opaqueCore = {5, 5, 6, 6};
    decoded.pixels = texels;
    // The test plays the decoder's part: the job completes here, after the visit and before the
    // pixels are read.
    job->finish(std::move(decoded));

    const std::vector<std::uint8_t> pixels = canvasPixels(canvas);
    // Fatal, because the loop indexes both buffers by the size of one.
    ASSERT_EQ(pixels.size(), expected.size());
    int worst = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        worst = std::max(worst, std::abs(int{pixels[i]} - int{expected[i]}));
    // One step in a channel is allowed for rounding.
    EXPECT_LE(worst, 1);
    // The sprite's centre, in the opaque middle. Had the late picture been left out of both
    // canvases' comparison by mistake, this would show blue.
    EXPECT_TRUE(near(pixelOf(pixels, kWidth, kHeight, 38, 41), {200, 40, 0, 255}));
}

} // namespace
} // namespace stage
