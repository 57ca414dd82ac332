// Pictures that went with the scene that showed them are uploaded again when a later scene shows them.
#include "engine/backend/headless/headless_loop.h"
#include "engine/core/director.h"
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

TEST_F(DirectorPictures, APictureLoadedAgainAfterItsSceneWentDrawsTheSameFrame) {
    namespace fs = std::filesystem;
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
    auto frame = [this] {
        std::vector<Color4B> pixels;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels.push_back(pixel(x, y));
        return pixels;
    };

    director.runWithScene(sceneShowing("first.png"));
    loop.frames(1);
    drawFrame(director.runningScene());
    const std::vector<Color4B> first = frame();
    ASSERT_TRUE(near(pixel(30, 20), Color4B(220, 40, 20, 255)));

    director.replaceScene(sceneShowing("other.png"));
    loop.frames(1);
    ASSERT_FALSE(stage::TextureCache::shared().contains("first.png"));
    drawFrame(director.runningScene());
    EXPECT_TRUE(near(pixel(30, 20), Color4B(20, 200, 60, 255)));

    director.replaceScene(sceneShowing("first.png"));
    loop.frames(1);
    EXPECT_FALSE(stage::TextureCache::shared().contains("other.png"));
    drawFrame(director.runningScene());
    EXPECT_EQ(frame(), first);
    fs::remove_all(folder);
}

} // namespace
