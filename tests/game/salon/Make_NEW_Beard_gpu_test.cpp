// The grooming scene drawn with the game's own art through the engine: what the canvas shows over the
// live layers while the spray works.
#include "salon/Make_NEW_Beard.h"

#include "game/salon/grooming_fixture.h"

#include "engine/backend/headless/headless_loop.h"
#include "engine/platform/file_utils.h"
#include "engine/render/gles2_renderer.h"
#include "engine/render/offscreen_gl.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using stage::Vec2;

class GroomingGpuTest : public game::test::GroomingTest {
protected:
    void SetUp() override {
        GroomingTest::SetUp();
        if (const std::string why = m_gl.open(768, 1024); !why.empty())
            GTEST_SKIP() << why;
        ASSERT_TRUE(m_gl.renderer);
        // The game's own pictures instead of the plain ones of the right sizes.
        stage::TextureCache::shared().clear();
        stage::FileUtils::shared().setAssetFolder(QUILLMERE_ASSETS);
        loop = std::make_unique<stage::HeadlessLoop>(m_gl.renderer.get());
    }

    void TearDown() override {
        // Everything holding GL objects goes while the context is still there.
        loop.reset();
        director().reset();
        stage::AutoreleasePool::shared().drain();
        stage::TextureCache::shared().clear();
        m_gl.close();
        GroomingTest::TearDown();
    }

    // One more frame, drawn with everything held still.
    std::vector<std::uint8_t> still() {
        director().pause();
        loop->frames(1);
        director().resume();
        std::vector<std::uint8_t> pixels(768 * 1024 * 4);
        int w = 0, h = 0;
        EXPECT_TRUE(m_gl.renderer->readFrame(w, h, pixels.data(), pixels.size()));
        return pixels;
    }

    // The screen pixel showing the layer point p.
    static std::array<int, 4> at(const std::vector<std::uint8_t>& frame, Vec2 p) {
        const int x = static_cast<int>(p.x);
        const int y = static_cast<int>(512.0f + 0.8f * (p.y - 512.0f));
        const std::size_t i = (static_cast<std::size_t>(1023 - y) * 768 + x) * 4;
        return {frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
    }
    static bool same(const std::array<int, 4>& a, const std::array<int, 4>& b, int tolerance = 2) {
        for (std::size_t k = 0; k < 4; ++k)
            if (std::abs(a[k] - b[k]) > tolerance)
                return false;
        return true;
    }

    stage::Node* canvas() const { return beard->beardCanvas().canvas(); }

private:
    stage::testing::OffscreenGl m_gl;
};

TEST_F(GroomingGpuTest, TheCanvasShowsTheBareFaceAndTheSprayUncoversTheBeardExactlyWhereItsStampsWent) {
    start();
    stage::Sprite* fullBeard = sprite(beard, "full-beard.png");
    const auto baked = still();
    // The live bare face, drawn without the canvas: the same picture.
    canvas()->setVisible(false);
    fullBeard->setVisible(false);
    const auto bare = still();
    int differing = 0;
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 768; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * 768 + x) * 4;
            for (std::size_t k = 0; k < 4; ++k)
                if (std::abs(baked[i + k] - bare[i + k]) > 2) {
                    ++differing;
                    break;
                }
        }
    // NOTE: baked unsqueezed and then squeezed, the man's overlapping outlines are filtered after they
    // are blended rather than before; a few outline pixels differ, nothing else.
    EXPECT_LT(differing, 400);
    canvas()->setVisible(true);
    fullBeard->setVisible(true);

    // The spray over the left jaw; released early, the erased part stays through the pick lock.
    loop->wait(1.6);
    pick();
    workOver(kSpray, probes(0, 5));
    release();
    loop->wait(3.1);
    const auto sprayed = still();
    canvas()->setVisible(false);
    const auto beardLook = still();
    canvas()->setVisible(true);

    // Each stamp sits 20 left of and 80 above the finger, the finger 10 left of and 90 below the
    // spray's hot spot on the probe: where the hot spot passed, the beard shows from probe - (30, 10).
    for (int i = 0; i < 5; ++i) {
        const Vec2 stamp = kProbePoints[i] + Vec2{-30, -10};
        EXPECT_TRUE(same(at(sprayed, stamp), at(beardLook, stamp))) << "probe " << i;
        EXPECT_FALSE(same(at(bare, stamp), at(beardLook, stamp))) << "probe " << i << ": no beard to see";
    }
    // The right jaw, beyond the stamps' reach, still shows the bare face over the beard.
    for (int i = 9; i < 13; ++i) {
        const Vec2 spot = kProbePoints[i] + Vec2{-30, -10};
        EXPECT_TRUE(same(at(sprayed, spot), at(bare, spot))) << "probe " << i;
        EXPECT_FALSE(same(at(bare, spot), at(beardLook, spot))) << "probe " << i << ": no beard to see";
    }
}

} // namespace
