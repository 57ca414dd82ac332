// The salon's strokes on the game's own art: every tool that erases the beard canvas, moved slowly and
// fast, leaves the canvas as the stamps of the rule would, drawn one after another (a stamp every unit
// from the current point back towards the previous one, 20 left of and 80 above the finger, "fire.png"
// at the tool's scale with the erasing blend), within the rounding of eight-bit blending.
#include "salon/Dressup_Boy.h"
#include "salon/Make_NEW_Beard.h"

#include "game/salon/dressup_fixture.h"
#include "game/salon/grooming_fixture.h"

#include "engine/backend/headless/headless_loop.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/gles2_renderer.h"
#include "engine/render/offscreen_gl.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/canvas.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using stage::Vec2;

// Finger paths (layer points) away from the jaw's probes, so no step ends while they are drawn: for
// each speed its own zigzag over the forehead and hair (the stamps 80 above), and across the beard
// for the brush.
const std::vector<Vec2> kGroomingPaths[] = {
    {{180, 640}, {330, 655}, {250, 690}, {420, 670}},
    {{160, 730}, {600, 750}, {200, 770}, {560, 720}},
    {{150, 840}, {610, 820}, {170, 850}, {600, 830}, {160, 810}},
};
const std::vector<Vec2> kBrushPaths[] = {
    {{320, 330}, {400, 345}, {350, 360}},
    {{300, 420}, {540, 440}, {320, 470}},
    {{290, 280}, {560, 300}, {300, 330}, {550, 350}},
};

// Units the finger moves a frame: slow (a few stamps a move), middling and fast (the benchmark's 200).
const float kSpeeds[] = {2.5f, 37.0f, 200.0f};
constexpr int kSpeedCount = 3;

// The points of a path walked at `speed` units a move, from its first point on.
std::vector<Vec2> walk(const std::vector<Vec2>& path, float speed) {
    std::vector<Vec2> points = {path.front()};
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vec2 from = path[i - 1], way = path[i] - from;
        const int n = std::max(1, static_cast<int>(std::ceil(std::hypot(way.x, way.y) / speed)));
        for (int k = 1; k <= n; ++k)
            points.push_back(from + way * (static_cast<float>(k) / static_cast<float>(n)));
    }
    return points;
}

// The canvas's pixels.
std::vector<std::uint8_t> pixelsOf(stage::Canvas* canvas) {
    std::vector<std::uint8_t> rgba;
    EXPECT_TRUE(canvas->readPixels(rgba));
    return rgba;
}

// `before` with the rule's stamps drawn one by one for each move between consecutive points.
std::vector<std::uint8_t> stampedOneByOne(const std::vector<std::uint8_t>& before,
                                          const std::vector<Vec2>& points, float scale) {
    stage::RefPtr<stage::Canvas> reference = stage::Canvas::create(768, 1024);
    reference->beginWithClear({0, 0, 0, 0});
    stage::Sprite* copy = stage::Sprite::createWithTexture(stage::Texture::create(768, 1024, before));
    copy->setAnchorPoint({0, 0});
    copy->setBlendFunc(stage::BlendFunc::disabled());
    reference->visit(copy);
    stage::Sprite* stamp = stage::Sprite::create("fire.png");
    stamp->setScale(scale);
    stamp->setBlendFunc({stage::blend::kZero, stage::blend::kOneMinusSrcAlpha});
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 current = points[i] + Vec2{-20, 80}, way = points[i - 1] - points[i];
        const float length = std::hypot(way.x, way.y);
        for (int k = 0; static_cast<float>(k) < length; ++k) {
            stamp->setPosition(current + way * (static_cast<float>(k) / length));
            reference->visit(stamp);
        }
    }
    reference->end();
    return pixelsOf(reference.get());
}

// How far the stroke's canvas is from the stamps'. Erased edges are steep (88 soft edges on top of
// each other fall from full to nothing within about three pixels), so an edge a fraction of a pixel
// away changes a pixel by tens of levels: besides the differences, each pixel is held to the values
// the stamps left within a pixel of it.
struct Difference {
    int changed = 0;
    int beyondTwo = 0;
    long total = 0;
    int offEdge = 0;
    int worstOffEdge = 0;
};

Difference compare(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& stroke,
                   const std::vector<std::uint8_t>& stamps) {
    constexpr int kWidth = 768, kHeight = 1024;
    Difference d;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
            int worst = 0, off = 0;
            bool changed = false;
            for (std::size_t c = 0; c < 4; ++c) {
                const int value = stroke[i + c];
                worst = std::max(worst, std::abs(value - stamps[i + c]));
                changed = changed || before[i + c] != stamps[i + c] || before[i + c] != value;
                int low = 255, high = 0;
                for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, kHeight - 1); ++ny)
                    for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, kWidth - 1); ++nx) {
                        const int near = stamps[(static_cast<std::size_t>(ny) * kWidth + nx) * 4 + c];
                        low = std::min(low, near);
                        high = std::max(high, near);
                    }
                off = std::max({off, low - value, value - high});
            }
            if (!changed)
                continue;
            ++d.changed;
            d.total += worst;
            d.beyondTwo += worst > 2 ? 1 : 0;
            d.offEdge += off > 2 ? 1 : 0;
            d.worstOffEdge = std::max(d.worstOffEdge, off);
        }
    return d;
}

void expectClose(const Difference& d, const std::string& what) {
    // The stamps erase a lot; a stroke that drew nothing (or something else) is far off.
    EXPECT_GT(d.changed, 1000) << what;
    const double mean = static_cast<double>(d.total) / std::max(d.changed, 1);
    EXPECT_LT(mean, 1.5) << what;
    EXPECT_LT(d.beyondTwo, d.changed / 5) << what << ": " << d.beyondTwo << " of " << d.changed;
    EXPECT_LT(d.offEdge, d.changed / 200) << what << ": " << d.offEdge << " of " << d.changed;
    EXPECT_LE(d.worstOffEdge, 12) << what;
}

// A salon fixture whose loop draws through a real GL renderer; skipped where no context opens.
template <typename Salon> class StrokeGpu : public Salon {
protected:
    void SetUp() override {
        Salon::SetUp();
        if (const std::string why = m_gl.open(768, 1024); !why.empty())
            GTEST_SKIP() << why;
        ASSERT_TRUE(m_gl.renderer);
        // The game's own pictures instead of the plain ones of the right sizes.
        stage::TextureCache::shared().clear();
        stage::FileUtils::shared().setAssetFolder(QUILLMERE_ASSETS);
        this->loop = std::make_unique<stage::HeadlessLoop>(m_gl.renderer.get());
    }

    void TearDown() override {
        this->loop.reset();
        this->director().reset();
        stage::AutoreleasePool::shared().drain();
        stage::TextureCache::shared().clear();
        m_gl.close();
        Salon::TearDown();
    }

    stage::testing::OffscreenGl m_gl;
};

using GroomingStrokeGpu = StrokeGpu<game::test::GroomingTest>;

TEST_F(GroomingStrokeGpu, EveryEraserToolSlowAndFastLeavesTheCanvasAsItsStampsOneByOne) {
    start();
    // Only canvases need pixels on the way.
    director().setDrawsEveryFrame(false);
    for (int tool = kSpray; tool <= kRazor; ++tool) {
        advanceTo(tool);
        pick();
        ASSERT_EQ(beard->toolIndex(), tool);
        stage::Canvas* canvas = beard->beardCanvas().canvas();
        for (int s = 0; s < kSpeedCount; ++s) {
            const float speed = kSpeeds[s];
            dragTo({kGroomingPaths[s].front()}, 1000.0f);
            const std::vector<Vec2> points = walk(kGroomingPaths[s], speed);
            const std::vector<std::uint8_t> before = pixelsOf(canvas);
            const double blendedBefore = m_gl.renderer->blendedPixels();
            float length = 0.0f;
            for (std::size_t i = 1; i < points.size(); ++i) {
                move(points[i]);
                loop->frames(1);
                length += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
            }
            // The swept area about once (the run and a stamp's width at each move, 88 across), where
            // stamp by stamp would fill 88 x 88 a unit.
            EXPECT_LT(m_gl.renderer->blendedPixels() - blendedBefore,
                      1.5 * (length + 88.0 * static_cast<double>(points.size())) * 88.0)
                << "tool " << tool << " at " << speed;
            ASSERT_TRUE(beard->isTouching()) << "tool " << tool << ": the step ended on the way";
            expectClose(compare(before, pixelsOf(canvas), stampedOneByOne(before, points, 2.0f)),
                        "tool " + std::to_string(tool) + " at " + std::to_string(speed) + " units a move");
        }
        release();
        loop->wait(3.6);
    }
}

using DressupStrokeGpu = StrokeGpu<game::test::DressupTest>;

TEST_F(DressupStrokeGpu, TheBrushSlowAndFastLeavesTheCanvasAsItsStampsOneByOne) {
    startDressup();
    director().setDrawsEveryFrame(false);
    loop->wait(2.0);
    choose(kBeardCategory, 2);
    choose(kColourCategory, 4);
    loop->wait(0.6);
    stage::Canvas* canvas = nullptr;
    for (const auto& child : dressup->getChildren())
        if (auto* c = dynamic_cast<stage::Canvas*>(child.get()))
            canvas = c;
    ASSERT_NE(canvas, nullptr);
    // The brush picked up at rest; from then on every drag paints.
    tapOn(brush);
    loop->wait(0.6);
    for (int s = 0; s < kSpeedCount; ++s) {
        const float speed = kSpeeds[s];
        const std::vector<Vec2> points = walk(kBrushPaths[s], speed);
        const std::vector<std::uint8_t> before = pixelsOf(canvas);
        loop->touchDown(dressup->convertToWorldSpace(points.front()));
        loop->frames(1);
        for (std::size_t i = 1; i < points.size(); ++i) {
            loop->touchMove(dressup->convertToWorldSpace(points[i]));
            loop->frames(1);
        }
        expectClose(compare(before, pixelsOf(canvas), stampedOneByOne(before, points, 1.0f)),
                    "the brush at " + std::to_string(speed) + " units a move");
        loop->touchUp(dressup->convertToWorldSpace(points.back()));
        loop->wait(0.6);
    }
}

} // namespace
