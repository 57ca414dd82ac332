#include "engine/render/partial_redraw_renderer.h"

#include "engine/render/gpu_fixture.h"
#include "engine/render/render_target.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace stage {
namespace {

using testing::GpuTest;

constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kRed{255, 0, 0, 255};
// Premultiplied, half see-through.
constexpr Color4B kHalfBlue{0, 0, 128, 128};

class PartialRedrawTest : public GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        if (IsSkipped())
            return;
        m_redraw = std::make_unique<PartialRedrawRenderer>(renderer());
        m_art = picture();
        m_target = RenderTarget::create(16, 16);
    }

    void TearDown() override {
        // Its pictures go while the GL renderer can still delete them.
        m_redraw.reset();
        m_art.reset();
        m_target.reset();
        GpuTest::TearDown();
    }

    // A picture with a different colour in each texel, so that any texel out of place shows.
    static Texture* picture() {
        std::vector<std::uint8_t> rgba(32 * 32 * 4);
        for (int i = 0; i < 32 * 32; ++i) {
            rgba[i * 4] = static_cast<std::uint8_t>(i * 7);
            rgba[i * 4 + 1] = static_cast<std::uint8_t>(i / 3);
            rgba[i * 4 + 2] = static_cast<std::uint8_t>(255 - i % 256);
            rgba[i * 4 + 3] = 255;
        }
        return Texture::create(32, 32, std::move(rgba));
    }

    std::vector<std::uint8_t> read() {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
        int w = 0, h = 0;
        EXPECT_TRUE(renderer().readFrame(w, h, rgba.data(), rgba.size()));
        return rgba;
    }

    // Draws the frame through the partial redraw, then whole straight onto the framebuffer: both must
    // leave the same pixels (the whole one also puts right what a wrong redraw left, for the next frame).
    void checkFrame(const std::function<void(Renderer&)>& draw, Color4F clear, const char* what) {
        m_redraw->beginFrame({kWidth, kHeight}, clear);
        draw(*m_redraw);
        m_redraw->endFrame();
        const std::vector<std::uint8_t> partly = read();
        renderer().beginFrame({kWidth, kHeight}, clear);
        draw(renderer());
        renderer().endFrame();
        const std::vector<std::uint8_t> whole = read();
        int differing = 0;
        for (std::size_t i = 0; i < whole.size(); ++i)
            differing += partly[i] != whole[i] ? 1 : 0;
        EXPECT_EQ(differing, 0) << what;
    }

    std::unique_ptr<PartialRedrawRenderer> m_redraw;
    RefPtr<Texture> m_art;
    RefPtr<RenderTarget> m_target;
};

// What a frame shows: a background, the art in a moving place, a see-through sheet over most of it,
// a small sprite, and optionally another one drawn between them.
struct Scene {
    float artX = 10.0f;
    float spriteY = 90.0f;
    bool extra = false;
    bool sheet = true;
    bool showTarget = false;
    Color4F clear{0, 0, 0, 1};
};

struct FrameStep {
    Scene scene;
    // Done before the frame, outside it.
    enum class Before { Nothing, ReplaceArt, DrawIntoTarget, RedrawAll } before = Before::Nothing;
    // Pixels the frame may redraw at most (-1: any), and whether it is to be left out.
    double mostPixels = -1.0;
    bool skipped = false;
};

struct RedrawCase {
    const char* name;
    std::vector<FrameStep> frames;
};

class PartialRedrawCases : public PartialRedrawTest, public ::testing::WithParamInterface<RedrawCase> {
protected:
    void draw(Renderer& r, const Scene& s) {
        drawRect(r, nullptr, {0, 0, 128, 128}, {40, 60, 80, 255});
        drawRect(r, m_art.get(), {s.artX, 20, 32, 32});
        if (s.extra)
            drawRect(r, nullptr, {70, 70, 20, 20}, kRed, BlendFunc::premultiplied());
        if (s.sheet)
            drawRect(r, nullptr, {0, 0, 128, 110}, kHalfBlue);
        drawRect(r, nullptr, {100, s.spriteY, 12, 12}, kWhite);
        if (s.showTarget)
            drawRect(r, m_target->texture(), {60, 100, 16, 16});
    }
};

TEST_P(PartialRedrawCases, LeavesThePixelsOfAWholeFrameRedrawingOnlyWhatChanged) {
    const RedrawCase& c = GetParam();
    int skipped = m_redraw->framesSkipped();
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        const FrameStep& step = c.frames[i];
        switch (step.before) {
        case FrameStep::Before::ReplaceArt: {
            std::vector<std::uint8_t> rgba(32 * 32 * 4, 200);
            m_art->replacePixels(std::move(rgba));
            break;
        }
        case FrameStep::Before::DrawIntoTarget:
            renderer().pushTarget(*m_target, true, {0, 1, 0, 1});
            renderer().popTarget();
            // Through the partial redraw, as the director's renderer is asked.
            m_redraw->pushTarget(*m_target, false, {});
            drawRect(*m_redraw, nullptr, {0, 0, 8, 8}, kRed);
            m_redraw->popTarget();
            break;
        case FrameStep::Before::RedrawAll:
            // The framebuffer lost what it held.
            renderer().beginFrame({kWidth, kHeight}, {1, 1, 0, 1});
            renderer().endFrame();
            m_redraw->redrawAll();
            break;
        case FrameStep::Before::Nothing:
            break;
        }
        const std::string what = std::string(c.name) + ", frame " + std::to_string(i);
        checkFrame([&](Renderer& r) { draw(r, step.scene); }, step.scene.clear, what.c_str());
        EXPECT_EQ(m_redraw->framesSkipped() - skipped, step.skipped ? 1 : 0) << what;
        skipped = m_redraw->framesSkipped();
        if (step.skipped) {
            EXPECT_EQ(m_redraw->pixelsRedrawn(), 0.0) << what;
        }
        if (step.mostPixels >= 0.0) {
            EXPECT_LE(m_redraw->pixelsRedrawn(), step.mostPixels) << what;
        }
    }
}

using B = FrameStep::Before;

INSTANTIATE_TEST_SUITE_P(
    Sequences, PartialRedrawCases,
    ::testing::Values(
        RedrawCase{"the same frame again is left out",
                   {{.scene = {}}, {.scene = {}, .skipped = true}, {.scene = {}, .skipped = true}}},
        // The sprite moves 6 units: the box round its two places, a pixel wider each way.
        RedrawCase{"a sprite moving under a see-through sheet",
                   {{.scene = {}},
                    {.scene = {.spriteY = 96.0f}, .mostPixels = 14.0 * 20.0},
                    {.scene = {.spriteY = 80.0f}, .mostPixels = 14.0 * 30.0}}},
        // Two changes far apart with an unchanged sheet between them: both boxes, not the sheet.
        RedrawCase{"two changes at once",
                   {{.scene = {}}, {.scene = {.artX = 14.0f, .spriteY = 96.0f}, .mostPixels = 114.0 * 86.0}}},
        RedrawCase{"a draw put in and taken out again",
                   {{.scene = {}},
                    {.scene = {.extra = true}, .mostPixels = 22.0 * 22.0},
                    {.scene = {}, .mostPixels = 22.0 * 22.0}}},
        RedrawCase{"the sheet taken away", {{.scene = {}}, {.scene = {.sheet = false}}}},
        RedrawCase{"the picture's pixels replaced",
                   {{.scene = {}}, {.scene = {}, .before = B::ReplaceArt, .mostPixels = 34.0 * 34.0}}},
        RedrawCase{"a render target drawn into",
                   {{.scene = {.showTarget = true}},
                    {.scene = {.showTarget = true}, .before = B::DrawIntoTarget, .mostPixels = 18.0 * 18.0},
                    {.scene = {.showTarget = true}, .skipped = true}}},
        RedrawCase{"another clear colour", {{.scene = {}}, {.scene = {.clear = {0, 0, 1, 1}}}}},
        RedrawCase{"the framebuffer lost",
                   {{.scene = {}}, {.scene = {}, .before = B::RedrawAll}, {.scene = {}, .skipped = true}}}),
    [](const ::testing::TestParamInfo<RedrawCase>& param) {
        std::string name;
        for (const char* c = param.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST_F(PartialRedrawTest, AFrameWithinABoxLeavesTheRestAndClipsNoTarget) {
    renderer().beginFrame({kWidth, kHeight}, {0, 0, 0, 1});
    renderer().endFrame();
    renderer().beginFrameWithin({kWidth, kHeight}, {1, 1, 1, 1}, {10, 20, 30, 40});
    drawRect(renderer(), nullptr, {0, 0, 128, 128}, kRed);
    // A target filled in the middle of the clipped frame is filled whole.
    renderer().pushTarget(*m_target, true, {0, 0, 0, 0});
    drawRect(renderer(), nullptr, {0, 0, 16, 16}, kWhite);
    renderer().popTarget();
    renderer().clearTarget(*m_target, {0, 0, 1, 1});
    renderer().endFrame();
    const std::vector<std::uint8_t> frame = read();
    int red = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            red += pixelOf(frame, kWidth, kHeight, x, y) == kRed ? 1 : 0;
    EXPECT_EQ(red, 30 * 40);
    EXPECT_EQ(pixelOf(frame, kWidth, kHeight, 10, 20), kRed);
    EXPECT_EQ(pixelOf(frame, kWidth, kHeight, 9, 20), (Color4B{0, 0, 0, 255}));
    std::vector<std::uint8_t> target;
    ASSERT_TRUE(renderer().readTarget(*m_target, target));
    int blue = 0;
    for (std::size_t i = 0; i < target.size(); i += 4)
        blue += target[i + 2] == 255 && target[i] == 0 ? 1 : 0;
    EXPECT_EQ(blue, 16 * 16);
    // The next frame is whole again.
    renderer().beginFrame({kWidth, kHeight}, {1, 1, 1, 1});
    renderer().endFrame();
    EXPECT_EQ(pixelOf(read(), kWidth, kHeight, 0, 0), kWhite);
}

} // namespace
} // namespace stage
