// The dress-up scene's brushed-on colour, drawn through the GL renderer while the headless loop plays
// it: the brush uncovers the coloured beard exactly where its stamps went and nowhere else.
#include "salon/Dressup_Boy.h"

#include "app/game_state.h"

#include "engine/render/gpu_fixture.h"

#include "engine/backend/headless/headless_loop.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace stage;

constexpr Color4B kSky{40, 90, 200, 255};
constexpr Color4B kSkin{230, 180, 140, 255};
constexpr Color4B kPlain{30, 160, 40, 255};
constexpr Color4B kColoured{200, 30, 30, 255};
constexpr Color4B kClear{0, 0, 0, 0};
constexpr float kSqueeze = 0.8f;
// Stamps land 20 left of and 80 above the finger; the stamp picture is 44 wide.
constexpr Vec2 kStampOffset{-20.0f, 80.0f};
constexpr float kStampHalf = 22.0f;

class DressupPaintGpu : public stage::testing::GpuFrameTest<768, 1024> {
protected:
    void SetUp() override {
        GpuFrameTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        resetGameState();
        isIphone5 = true;
        i5_Height = 120;
        addPictures();
        m_loop = std::make_unique<HeadlessLoop>(&renderer());
        Director::shared().runWithScene(Dressup_Boy::createScene());
        m_loop->frames(1);
        m_layer = Director::shared().runningScene()->getChildren().at(0).get();
        m_loop->wait(2.0);
    }

    // The fixture's engine takes the scenes and their canvas down while the renderer still lives.
    void TearDown() override {
        m_loop.reset();
        resetGameState();
        GpuFrameTest::TearDown();
    }

    // What the test looks at has a colour of its own; the rest is see-through, at the art's sizes.
    static void addPictures() {
        struct Picture {
            std::string name;
            int width, height;
            Color4B color;
        };
        std::vector<Picture> pictures = {
            {"Comman_bg.png", 768, 1280, kSky},         {"Ch_body.png", 560, 880, kSkin},
            {"fire.png", 44, 44, {255, 255, 255, 255}}, {"pannel.png", 768, 320, kClear},
            {"Sub_pannel.png", 600, 800, kClear},       {"brush.png", 120, 200, kClear},
            {"Black_bg.png", 768, 1280, kClear},        {"Menu.png", 100, 100, kClear},
        };
        for (const char* part :
             {"Ch_white-part.png", "Ch_eyeball.png", "Ch_eyebrow.png", "Ch_eyelash.png", "Ch_eyeblink.png"})
            pictures.push_back({part, 560, 880, kClear});
        for (int n = 1; n <= kThumbCount; ++n) {
            const std::string i = std::to_string(n);
            if (n <= kDressupCategoryCount)
                pictures.push_back({"Img_thmub_Penael_" + i + ".png", 140, 140, kClear});
            pictures.push_back({"Img_Beard_thumb_" + i + ".png", 160, 160, kClear});
            pictures.push_back({"Img_beard_used_" + i + ".png", 420, 440, kPlain});
            pictures.push_back({"Img_color_beard_1_" + i + ".png", 420, 440, kColoured});
        }
        for (const Picture& p : pictures)
            TextureCache::shared().add(p.name, solidTexture(p.width, p.height, p.color));
    }

    Vec2 screenOf(Vec2 layerPoint) const { return m_layer->convertToWorldSpace(layerPoint); }

    void tapLayer(Vec2 layerPoint) {
        m_loop->tap(screenOf(layerPoint));
        m_loop->frames(1);
    }

    // The category's button on the strip, then thumbnail k; returns once the choice is applied.
    void choose(int category, int k) {
        tapLayer({122.0f + 180.0f * static_cast<float>(category), 105.0f});
        m_loop->wait(2.1);
        tapLayer(thumbnailPosition(k));
        m_loop->wait(2.6);
    }

    std::vector<Color4B> frame() {
        drawFrame(Director::shared().runningScene());
        std::vector<Color4B> all;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                all.push_back(pixel(x, y));
        return all;
    }

    // The screen pixel showing the layer point (x, y).
    Color4B shown(float x, float y) const { return pixel(Vec2{x, 512.0f + kSqueeze * (y - 512.0f)}); }

    std::unique_ptr<HeadlessLoop> m_loop;
    Node* m_layer = nullptr;
};

TEST_F(DressupPaintGpu, TheColourShowsOnlyWhereTheBrushWent) {
    choose(kBeardCategory, 0);
    choose(kColourCategory, 1);
    // Ready to paint, the screen still shows the plain beard over the body.
    const std::vector<Color4B> before = frame();
    EXPECT_TRUE(near(shown(417, 449), kPlain)) << shown(417, 449);
    EXPECT_TRUE(near(shown(419, 800), kSkin)) << shown(419, 800);

    // Picked up by a tap on it at rest; then a drag elsewhere paints: along y = 360 from x 480 to 300.
    tapLayer({624, 442});
    m_loop->wait(0.6);
    m_loop->touchDown(screenOf({480, 360}));
    m_loop->frames(1);
    for (float x = 460; x >= 300; x -= 20) {
        m_loop->touchMove(screenOf({x, 360}));
        m_loop->frames(1);
    }
    m_loop->touchUp(screenOf({300, 360}));
    m_loop->wait(0.6);
    const std::vector<Color4B> after = frame();

    // The stamps' band, in layer units: x 280 - 22 .. 460 + 22, y 440 - 22 .. 440 + 22.
    const Vec2 from = Vec2{300, 360} + kStampOffset;
    const Vec2 to = Vec2{480, 360} + kStampOffset;
    EXPECT_TRUE(near(shown(from.x, from.y), kColoured)) << shown(from.x, from.y);
    EXPECT_TRUE(near(shown(390, 440), kColoured)) << shown(390, 440);
    EXPECT_TRUE(near(shown(to.x - 2, to.y + 15), kColoured)) << shown(to.x - 2, to.y + 15);
    // The finger's own path and the beard around the band keep the plain look.
    EXPECT_TRUE(near(shown(390, 360), kPlain)) << shown(390, 360);
    EXPECT_TRUE(near(shown(390, 440 + kStampHalf + 4), kPlain));
    EXPECT_TRUE(near(shown(390, 440 - kStampHalf - 4), kPlain));
    EXPECT_TRUE(near(shown(to.x + kStampHalf + 4, 440), kPlain));
    EXPECT_TRUE(near(shown(from.x - kStampHalf - 4, 440), kPlain));

    // Every pixel that changed lies in the band as the squeezed screen shows it, and the band changed.
    const float left = from.x - kStampHalf - 1, right = to.x + kStampHalf + 1;
    const float bottom = 512.0f + kSqueeze * (440 - kStampHalf - 512.0f) - 1;
    const float top = 512.0f + kSqueeze * (440 + kStampHalf - 512.0f) + 1;
    int changed = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
            if (near(before[i], after[i], 1))
                continue;
            ++changed;
            if (x < left || x > right || y < bottom || y > top)
                ++outside;
        }
    EXPECT_EQ(outside, 0);
    const float band = (right - left - 2) * (top - bottom - 2);
    EXPECT_GT(changed, static_cast<int>(band * 0.9f));
}

TEST_F(DressupPaintGpu, ANewBeardAfterPaintingShowsPlainEverywhere) {
    choose(kBeardCategory, 0);
    choose(kColourCategory, 3);
    m_loop->touchDown(screenOf({624, 442}));
    m_loop->frames(1);
    for (float x = 600; x >= 300; x -= 25) {
        m_loop->touchMove(screenOf({x, 380}));
        m_loop->frames(1);
    }
    m_loop->touchUp(screenOf({300, 380}));
    m_loop->wait(0.6);
    frame();
    ASSERT_TRUE(near(shown(400, 460), kColoured)) << shown(400, 460);

    choose(kBeardCategory, 2);
    frame();
    EXPECT_TRUE(near(shown(400, 460), kPlain)) << shown(400, 460);
    EXPECT_EQ(countPixels([](Color4B c) { return near(c, kColoured, 2); }), 0);
}

} // namespace
