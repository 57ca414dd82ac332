#include "engine/backend/sdl/prompt_overlay.h"

#include "engine/platform/file_utils.h"
#include "engine/render/gpu_fixture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stage {
namespace {

// The director's frames over the whole design area, with the built game's font.
class PromptOverlayGpuTest : public testing::GpuFrameTest<768, 1024> {
protected:
    void SetUp() override {
        GpuFrameTest::SetUp();
        if (IsSkipped())
            return;
        m_folder = FileUtils::shared().assetFolder();
        FileUtils::shared().setAssetFolder(QUILLMERE_ASSETS);
    }

    void TearDown() override {
        Director::shared().reset();
        TextureCache::shared().clear();
        if (!m_folder.empty())
            FileUtils::shared().setAssetFolder(m_folder);
        GpuFrameTest::TearDown();
    }

    // A scene of one colour under the prompts, one director frame, its pixels kept.
    void frame(PromptOverlay& prompts) {
        Scene* scene = Scene::create();
        Sprite* backdrop = Sprite::create();
        backdrop->setTextureRect({0.0f, 0.0f, 768.0f, 1024.0f});
        backdrop->setAnchorPoint({0.0f, 0.0f});
        backdrop->setColor({40, 120, 200});
        scene->addChild(backdrop);
        Director& director = Director::shared();
        director.runWithScene(scene);
        director.setOverlay(prompts.root());
        director.mainLoop(1.0f / 60.0f);
        int w = 0, h = 0;
        pixels.assign(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
        ASSERT_TRUE(renderer().readFrame(w, h, pixels.data(), pixels.size()));
    }

    Color4B at(Vec2 p) const {
        return pixelOf(pixels, kWidth, kHeight, static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static Vec2 centre(Rect r) { return {r.midX(), r.origin.y + r.size.height / 2}; }

    std::vector<std::uint8_t> pixels;

private:
    std::string m_folder;
};

TEST_F(PromptOverlayGpuTest, ThePromptIsDrawnAboveTheRunningScene) {
    std::vector<std::string> answers;
    PromptOverlay prompts("Marker Felt.ttf",
                          [&](const std::string& id, PromptAnswer) { answers.push_back(id); });
    prompts.open("1", "Alert", "Are you sure you want exit?",
                 {{PromptAnswer::Negative, "NO", true, false}, {PromptAnswer::Positive, "YES", false, true}});
    frame(prompts);
    const Rect no = prompts.buttonBox(0, 0);
    const Rect yes = prompts.buttonBox(0, 1);
    // The game shows around the box; the buttons wear their colours (red NO, green YES) away from
    // their captions, and the box between them is the cream card.
    EXPECT_TRUE(near(at({20.0f, 20.0f}), {40, 120, 200, 255}));
    EXPECT_TRUE(near(at({no.minX() + 12.0f, no.origin.y + 10.0f}), {240, 67, 58, 255}, 3));
    EXPECT_TRUE(near(at({yes.maxX() - 12.0f, yes.origin.y + 10.0f}), {92, 207, 60, 255}, 3));
    EXPECT_TRUE(near(at({(no.maxX() + yes.minX()) / 2, centre(no).y}), {255, 244, 220, 255}, 3));
    // The captions and the message are written: their middles are not the plain face.
    int written = 0;
    for (float x = no.minX(); x < no.maxX(); x += 1.0f)
        written += near(at({x, centre(no).y}), {240, 67, 58, 255}, 3) ? 0 : 1;
    EXPECT_GT(written, 10);
}

} // namespace
} // namespace stage
