// Pictures that went with the scene that showed them are uploaded again when a later scene shows them.
#include "engine/backend/headless/headless_loop.h"
#include "engine/core/director.h"
#include "engine/core/transition_fade.h"
#include "engine/platform/file_utils.h"
#include "engine/render/gpu_fixture.h"
#include "engine/render/png_fixture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using stage::Color4B;

using DirectorPictures = stage::testing::GpuFrameTest<64, 64>;

// Takes one picture through upload, release and a second upload, with another scene between, and
// compares whole frames from before and after.
TEST_F(DirectorPictures, APictureLoadedAgainAfterItsSceneWentDrawsTheSameFrame) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folders.
    const fs::path folder =
        fs::temp_directory_path() / ("director_gpu_pictures-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    png_fixture::writeFile((folder / "first.png").string(), png_fixture::solidRgba(40, 24, 220, 40, 20, 255));
    png_fixture::writeFile((folder / "other.png").string(), png_fixture::solidRgba(24, 40, 20, 200, 60, 255));
    stage::FileUtils::shared().setAssetFolder(folder.string());
    // Without the pool of recent pictures, so the picture is decoded and uploaded anew.
    stage::TextureCache::shared().setPoolLimit(0);
    stage::Director& director = stage::Director::shared();
    stage::HeadlessLoop loop(&renderer());
    auto sceneShowing = [](const char* picture) {
        stage::Scene* scene = stage::Scene::create();
        stage::Sprite* sprite = stage::Sprite::create(picture);
        sprite->setPosition(30.0f, 20.0f);
        scene->addChild(sprite);
        return scene;
    };
    // Copies every pixel of the target, so the comparison at the end also covers the picture's
    // edges and the background.
    auto frame = [this] {
        std::vector<Color4B> pixels;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels.push_back(pixel(x, y));
        return pixels;
    };

    director.runWithScene(sceneShowing("first.png"));
    // replaceScene and runWithScene need a loop frame to settle; drawFrame then fills the target
    // that pixel() reads.
    loop.frames(1);
    drawFrame(director.runningScene());
    const std::vector<Color4B> first = frame();
    // Fatal, because two equally wrong frames would still compare equal at the end.
    ASSERT_TRUE(near(pixel(30, 20), Color4B(220, 40, 20, 255)));

    director.replaceScene(sceneShowing("other.png"));
    loop.frames(1);
    // Were the picture still cached, showing it again would reuse it and the last comparison would
    // say nothing about a new upload.
    ASSERT_FALSE(stage::TextureCache::shared().contains("first.png"));
    drawFrame(director.runningScene());
    EXPECT_TRUE(near(pixel(30, 20), Color4B(20, 200, 60, 255)));

    director.replaceScene(sceneShowing("first.png"));
    loop.frames(1);
    EXPECT_FALSE(stage::TextureCache::shared().contains("other.png"));
    drawFrame(director.runningScene());
    // Exact equality, without the tolerance of near(): the same file decoded and uploaded twice
    // has to give the same pixels.
    EXPECT_EQ(frame(), first);
    fs::remove_all(folder);
}

TEST_F(DirectorPictures, AScreenComingInIsUploadedWhileTheOldOneFadesOutABudgetAFrame) {
    stage::Director& director = stage::Director::shared();
    stage::HeadlessLoop loop(&renderer());
    director.runWithScene(stage::Scene::create());
    loop.frames(1);
    // Two pictures of 1 MB and one of 3 MB: more than one frame's share.
    stage::Scene* next = stage::Scene::create();
    std::vector<stage::Texture*> pictures;
    // At 4 bytes a pixel, 512 by 512 is 1,048,576 bytes and 887 by 887 is 3,147,076, so the three
    // come to a little over 5 MB.
    for (int side : {512, 512, 887}) {
        stage::Texture* picture = solidTexture(side, side, Color4B(10, 20, 30, 255));
        stage::Sprite* sprite = stage::Sprite::createWithTexture(picture);
        next->addChild(sprite);
        pictures.push_back(picture);
    }
    // A nonzero handle is what marks a picture as uploaded.
    auto uploaded = [&pictures] {
        int n = 0;
        for (const stage::Texture* picture : pictures)
            n += picture->gpuHandle() != 0 ? 1 : 0;
        return n;
    };
    director.replaceScene(stage::TransitionFade::create(1.0f, next));
    // The frame that builds the screen readies nothing; the ones after it a part each.
    loop.frames(1);
    EXPECT_EQ(uploaded(), 0);
    loop.frames(1);
    // The two small pictures share this frame and the large one waits for the next, so a frame can
    // take several pictures but not all three.
    EXPECT_EQ(uploaded(), 2);
    loop.frames(1);
    EXPECT_EQ(uploaded(), 3);
    // All before the fade's middle, where the new screen is first drawn.
    ASSERT_NE(director.transition(), nullptr);
    // At 60 frames a second, the two frames after the fade's first bring it to about 2/60, far
    // from the middle.
    EXPECT_LT(director.transition()->progress(), 0.5f);
}

// With drawing off, an upload cannot be a side effect of the first draw: one loop frame has to
// send both pictures to the GPU and drop their decoded pixels.
TEST_F(DirectorPictures, AScreensPicturesUploadAsTheyComeInEvenInARunThatDrawsNoPixelsAndTheirPixelsGo) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("director_gpu_uploads-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    png_fixture::writeFile((folder / "back.png").string(), png_fixture::solidRgba(40, 24, 220, 40, 20, 255));
    png_fixture::writeFile((folder / "glass.png").string(), png_fixture::solidRgba(8, 8, 0, 0, 255, 128));
    stage::FileUtils::shared().setAssetFolder(folder.string());
    stage::Director& director = stage::Director::shared();
    stage::HeadlessLoop loop(&renderer());
    director.setDrawsEveryFrame(false);
    stage::Scene* scene = stage::Scene::create();
    // Plain pointers: the sprites in the running scene keep these textures alive.
    std::vector<stage::Texture*> pictures;
    for (const char* name : {"back.png", "glass.png"}) {
        stage::Sprite* sprite = stage::Sprite::create(name);
        sprite->setPosition(30.0f, 20.0f);
        scene->addChild(sprite);
        pictures.push_back(sprite->getTexture());
    }
    director.runWithScene(scene);
    loop.frames(1);
    for (const stage::Texture* picture : pictures) {
        EXPECT_NE(picture->gpuHandle(), 0u) << picture->name();
        EXPECT_EQ(picture->pixelBytes(), 0u) << picture->name() << ": held once, on the GPU";
    }
    EXPECT_EQ(stage::TextureCache::shared().memory().decodedBytes, 0u);
    // Drawn later from what was uploaded: the back under half of the glass.
    drawFrame(director.runningScene());
    // The glass has alpha 128, about 0.502, so red is 220 * 0.498 = 110, green 40 * 0.498 = 20 and
    // blue 255 * 0.502 + 20 * 0.498 = 138.
    EXPECT_TRUE(near(pixel(30, 20), Color4B(110, 20, 138, 255))) << pixel(30, 20);
    // Both sprites are centred on x = 30: the back covers 10 to 50 and the glass 26 to 34, so x =
    // 12 shows the back alone.
    EXPECT_TRUE(near(pixel(12, 20), Color4B(220, 40, 20, 255))) << pixel(12, 20);
    // The director is shared by the whole process, so the setting is put back for the tests that
    // follow.
    director.setDrawsEveryFrame(true);
    fs::remove_all(folder);
}

} // namespace
