// The salon's canvas drawn through the engine on a squeezed layer, as the grooming and dress-up scenes
// show it.
#include "salon/beard_canvas.h"

#include "engine/render/gpu_fixture.h"

#include "engine/render/texture_cache.h"
#include "engine/scene/canvas.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace stage;

constexpr Color4B kSky{40, 90, 200, 255};
constexpr Color4B kOld{200, 30, 30, 255};
constexpr Color4B kNew{30, 200, 30, 255};
// Half-transparent, premultiplied: edges of real art look like this.
constexpr Color4B kShade{60, 60, 0, 128};
constexpr float kSqueeze = 0.8f;
// The stamp picture: 44 x 44, opaque, so an erased spot has sharp edges.
constexpr int kStampSize = 44;

class BeardCanvasGpu : public stage::testing::GpuFrameTest<768, 1024> {
protected:
    void SetUp() override {
        GpuFrameTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TextureCache::shared().add(BeardCanvas::kStampFile,
                                   solidTexture(kStampSize, kStampSize, {255, 255, 255, 255}));
        m_layer = Layer::create();
        m_background = sprite(solidTexture(768, 1280, kSky), {384, 512});
        m_old = sprite(art(400, 300, kOld), {384, 400});
        m_shade = sprite(art(120, 120, kShade), {500, 600});
        m_new = sprite(art(400, 300, kNew), {384, 400});
        m_new->setVisible(false);
        m_beard.create(m_layer.get(), 5);
        m_layer->setScaleY(kSqueeze);
    }

    void TearDown() override {
        m_layer.reset();
        TextureCache::shared().clear();
        GpuFrameTest::TearDown();
    }

    // A picture of one colour with a transparent rim one texel wide, as the art is drawn: the squeezed
    // screen filters across the picture's edge the same way whether it shows it live or baked.
    static Texture* art(int width, int height, Color4B color) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
        for (int y = 1; y + 1 < height; ++y)
            for (int x = 1; x + 1 < width; ++x) {
                std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                p[0] = color.r;
                p[1] = color.g;
                p[2] = color.b;
                p[3] = color.a;
            }
        return Texture::create(width, height, std::move(pixels));
    }

    Sprite* sprite(Texture* texture, Vec2 at) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(at);
        m_layer->addChild(s);
        return s;
    }

    // The old look baked, the live layers switched to the new one underneath.
    void bakeAndSwitch() {
        m_beard.bake({m_background, m_old, m_shade});
        m_old->setVisible(false);
        m_new->setVisible(true);
    }

    // The screen pixel showing the layer point (x, y) of the squeezed layer.
    Color4B shown(float x, float y) const { return pixel(Vec2{x, 512.0f + kSqueeze * (y - 512.0f)}); }

    std::vector<Color4B> frame() const {
        std::vector<Color4B> all;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                all.push_back(pixel(x, y));
        return all;
    }

    RefPtr<Layer> m_layer;
    Sprite* m_background = nullptr;
    Sprite* m_old = nullptr;
    Sprite* m_shade = nullptr;
    Sprite* m_new = nullptr;
    BeardCanvas m_beard;
};

TEST_F(BeardCanvasGpu, AfterBakingTheSqueezedScreenIsUnchangedPixelForPixel) {
    drawFrame(m_layer.get());
    const std::vector<Color4B> before = frame();

    bakeAndSwitch();
    EXPECT_FLOAT_EQ(m_layer->getScaleY(), kSqueeze);
    drawFrame(m_layer.get());
    const std::vector<Color4B> after = frame();
    int differing = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        differing += near(before[i], after[i], 1) ? 0 : 1;
    EXPECT_EQ(differing, 0);
    // The new look is live under the canvas, not shown.
    EXPECT_TRUE(near(shown(384, 400), kOld)) << shown(384, 400);
}

TEST_F(BeardCanvasGpu, AStrokeUncoversTheNewLookUnderItAndNowhereElse) {
    bakeAndSwitch();
    // A 100-unit stroke along y = 300: stamps from x 330 back to 231, at y 380, 88 units wide.
    m_beard.eraseStroke({250, 300}, {350, 300}, 2.0f);
    EXPECT_EQ(m_beard.lastStrokeStamps(), 100);
    drawFrame(m_layer.get());

    struct Case {
        float x, y;
        Color4B want;
    };
    const Case cases[] = {
        {280, 380, kNew}, {190, 340, kNew}, {370, 420, kNew}, {330, 380, kNew}, // under the stamps
        {250, 300, kOld}, {350, 300, kOld},                                     // the finger itself
        {186, 380, kOld}, {378, 380, kOld}, {280, 331, kOld}, {280, 429, kOld}, // just outside
        {560, 380, kOld}, {700, 700, kSky},                                     // far away
    };
    for (const Case& c : cases)
        EXPECT_TRUE(near(shown(c.x, c.y), c.want, 2))
            << "(" << c.x << ", " << c.y << "): " << shown(c.x, c.y);

    // A second stroke adds to the first; a stroke of length 0 draws nothing.
    m_beard.eraseStroke({350, 300}, {350, 300}, 2.0f);
    EXPECT_EQ(m_beard.lastStrokeStamps(), 0);
    m_beard.eraseStroke({350, 250}, {450, 250}, 1.0f);
    drawFrame(m_layer.get());
    EXPECT_TRUE(near(shown(280, 380), kNew));
    EXPECT_TRUE(near(shown(420, 330), kNew)) << shown(420, 330);
    // Scale 1: 44 wide, so 24 units below the second stroke's stamps is still the old look.
    EXPECT_TRUE(near(shown(420, 300), kOld)) << shown(420, 300);

    m_beard.clear();
    drawFrame(m_layer.get());
    EXPECT_TRUE(near(shown(384, 400), kNew));
}

TEST_F(BeardCanvasGpu, AStampLandsAtTheFingerPlusTheOffsetInLayerUnitsOnTheSqueezedScreen) {
    bakeAndSwitch();
    // One unit of movement: one stamp, centred at (300 - 20, 300 + 80) = (280, 380), 88 x 88.
    m_beard.eraseStroke({301, 300}, {300, 300}, 2.0f);
    ASSERT_EQ(m_beard.lastStrokeStamps(), 1);
    drawFrame(m_layer.get());
    // Horizontally 236..324 on screen; vertically 336..424 in the layer, squeezed to 371.2..441.6.
    EXPECT_TRUE(near(pixel(237, 406), kNew)) << pixel(237, 406);
    EXPECT_TRUE(near(pixel(234, 406), kOld)) << pixel(234, 406);
    EXPECT_TRUE(near(pixel(323, 406), kNew)) << pixel(323, 406);
    EXPECT_TRUE(near(pixel(325, 406), kOld)) << pixel(325, 406);
    EXPECT_TRUE(near(pixel(280, 372), kNew)) << pixel(280, 372);
    EXPECT_TRUE(near(pixel(280, 370), kOld)) << pixel(280, 370);
    EXPECT_TRUE(near(pixel(280, 440), kNew)) << pixel(280, 440);
    EXPECT_TRUE(near(pixel(280, 443), kOld)) << pixel(280, 443);
    // Unsqueezed, the same spot would reach 424; squeezed it ends at 441.6, below 443 already, and the
    // finger's own screen point stays covered.
    EXPECT_TRUE(near(shown(300, 300), kOld));
}

} // namespace
