#pragma once

#include "engine/base/ref.h"
#include "engine/core/director.h"
#include "engine/core/engine.h"
#include "engine/render/gles2_renderer.h"
#include "engine/render/offscreen_gl.h"
#include "engine/render/texture.h"
#include "engine/scene/draw_order.h"
#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace stage::testing {

// An offscreen GL context with the renderer drawing a frame of kWidth x kHeight pixels, one pixel per
// design unit unless a test stretches another design area over it; the director draws with it.
// Skips the test only where no GL context can be made at all.
template <int Width, int Height> class GpuFrameTest : public ::testing::Test {
protected:
    static constexpr int kWidth = Width;
    static constexpr int kHeight = Height;

    void SetUp() override {
        if (const std::string why = m_gl.open(kWidth, kHeight); !why.empty())
            GTEST_SKIP() << why;
        ASSERT_TRUE(m_gl.renderer);
        m_engine = std::make_unique<Engine>();
        Director::shared().setRenderer(m_gl.renderer.get());
    }

    void TearDown() override {
        if (!m_gl.context)
            return;
        // Textures made by the test go while the renderer can still delete their GL objects.
        m_engine.reset();
        m_gl.close();
    }

    Gles2Renderer& renderer() { return *m_gl.renderer; }

    void beginFrame(Color4F clear = {0, 0, 0, 1}, Size design = {kWidth, kHeight}) {
        m_gl.renderer->beginFrame(design, clear);
    }

    // Ends the frame and keeps its pixels for pixel().
    void endFrame() {
        m_gl.renderer->endFrame();
        m_frame.assign(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
        int w = 0, h = 0;
        ASSERT_TRUE(m_gl.renderer->readFrame(w, h, m_frame.data(), m_frame.size()));
        ASSERT_EQ(w, kWidth);
        ASSERT_EQ(h, kHeight);
    }

    // One frame showing the tree in drawing order, the design area `design` stretched over the frame.
    void drawFrame(Node* root, Size design = {kWidth, kHeight}, Color4F clear = {0, 0, 0, 1}) {
        beginFrame(clear, design);
        m_order.draw(*m_gl.renderer, root, AffineTransform::identity());
        endFrame();
    }

    // The pixel whose lower-left corner is the design point (x, y); transparent outside the frame.
    Color4B pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
            return {0, 0, 0, 0};
        return pixelOf(m_frame, kWidth, kHeight, x, y);
    }
    Color4B pixel(Vec2 p) const {
        return pixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    }

    // Counts pixels of the last frame for which `test` holds.
    template <typename Test> int countPixels(Test test) const {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                n += test(pixel(x, y)) ? 1 : 0;
        return n;
    }

    static Color4B pixelOf(const std::vector<std::uint8_t>& rgbaTopFirst, int width, int height, int x,
                           int y) {
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {rgbaTopFirst[i], rgbaTopFirst[i + 1], rgbaTopFirst[i + 2], rgbaTopFirst[i + 3]};
    }

    static bool near(Color4B a, Color4B b, int tolerance = 2) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
    }

    // A picture of one colour (given premultiplied).
    static Texture* solidTexture(int width, int height, Color4B color) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = color.r;
            pixels[i + 1] = color.g;
            pixels[i + 2] = color.b;
            pixels[i + 3] = color.a;
        }
        return Texture::create(width, height, std::move(pixels));
    }

    // An axis-aligned quad covering `rect`, showing the whole texture upright.
    static void drawRect(Renderer& r, Texture* texture, Rect rect, Color4B color = {},
                         BlendFunc blend = BlendFunc::premultiplied()) {
        const Vertex quad[4] = {
            {{rect.minX(), rect.minY()}, 0.0f, 1.0f, color},
            {{rect.maxX(), rect.minY()}, 1.0f, 1.0f, color},
            {{rect.minX(), rect.maxY()}, 0.0f, 0.0f, color},
            {{rect.maxX(), rect.maxY()}, 1.0f, 0.0f, color},
        };
        r.drawQuad(texture, quad, blend);
    }

private:
    OffscreenGl m_gl;
    std::unique_ptr<Engine> m_engine;
    std::vector<std::uint8_t> m_frame;
    DrawOrder m_order;
};

using GpuTest = GpuFrameTest<128, 128>;

} // namespace stage::testing

namespace stage {
inline std::ostream& operator<<(std::ostream& out, Color4B c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
} // namespace stage
