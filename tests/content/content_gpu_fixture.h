#pragma once

// Draws the built assets through the engine into an offscreen frame of the whole design area,
// one pixel per design unit, and reads it back.

#include "engine/base/ref.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/gles2_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/texture_cache.h"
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

namespace stage {
inline std::ostream& operator<<(std::ostream& out, Color4B c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
} // namespace stage

namespace content_test {

class ContentGpuTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 768;
    static constexpr int kHeight = 1024;

    void SetUp() override {
        std::string why;
        m_context = stage::OffscreenContext::create(&why);
        if (!m_context)
            GTEST_SKIP() << why;
        m_renderer = stage::Gles2Renderer::create(&why);
        ASSERT_TRUE(m_renderer) << why;
        ASSERT_TRUE(m_renderer->useOffscreenFramebuffer(kWidth, kHeight));
        stage::Director::shared().setRenderer(m_renderer.get());
        m_folder = stage::FileUtils::shared().assetFolder();
        stage::FileUtils::shared().setAssetFolder(QUILLMERE_ASSETS);
    }

    void TearDown() override {
        if (!m_context)
            return;
        stage::AutoreleasePool::shared().drain();
        stage::TextureCache::shared().clear();
        stage::FileUtils::shared().setAssetFolder(m_folder);
        stage::Director::shared().setRenderer(nullptr);
        m_renderer.reset();
        m_context.reset();
    }

    // One frame of the tree over `clear`; its pixels are kept for pixel().
    void drawFrame(stage::Node* root, stage::Color4F clear = {0, 0, 0, 0}) {
        m_renderer->beginFrame({kWidth, kHeight}, clear);
        stage::Director::drawTree(*m_renderer, m_order, root, stage::AffineTransform::identity());
        m_renderer->endFrame();
        m_frame.assign(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
        int w = 0, h = 0;
        ASSERT_TRUE(m_renderer->readFrame(w, h, m_frame.data(), m_frame.size()));
        ASSERT_EQ(w, kWidth);
        ASSERT_EQ(h, kHeight);
    }

    // The pixel whose lower-left corner is the design point (x, y); transparent outside the frame.
    stage::Color4B pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
            return {0, 0, 0, 0};
        const std::size_t i = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4;
        return {m_frame[i], m_frame[i + 1], m_frame[i + 2], m_frame[i + 3]};
    }
    stage::Color4B pixel(stage::Vec2 p) const {
        return pixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    }

    template <typename Test> int countPixels(Test test) const {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                n += test(pixel(x, y)) ? 1 : 0;
        return n;
    }

    static ::testing::AssertionResult near(stage::Color4B got, stage::Color3B want, int tolerance = 3) {
        if (got.a >= 250 && std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
            std::abs(got.b - want.b) <= tolerance)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "got " << got << " want (" << int(want.r) << ", "
                                             << int(want.g) << ", " << int(want.b) << ")";
    }

private:
    std::unique_ptr<stage::OffscreenContext> m_context;
    std::unique_ptr<stage::Gles2Renderer> m_renderer;
    std::string m_folder;
    std::vector<std::uint8_t> m_frame;
    stage::DrawOrder m_order;
};

} // namespace content_test
