/*
 * Checks how many copies of a picture's pixels are held: in main memory until a draw uploads them,
 * then on the GPU alone if they can be had again from a file or a remake function. The fixture
 * writes two small PNGs to a folder of its own and points the asset lookup there, so the shared
 * cache loads them by bare name. The tests draw a frame, then compare byte counts from the cache
 * or the texture with sizes worked out by hand, at four bytes a texel. Others take away the GL
 * context or the file and check what is drawn next.
 */
#include "engine/platform/file_utils.h"
#include "engine/render/gles2_renderer.h"
#include "engine/render/gpu_fixture.h"
#include "engine/render/png_fixture.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace stage {
namespace {

namespace fs = std::filesystem;
using testing::GpuTest;

// Pictures in files, decoded by the shared cache as the game loads them.
class TextureMemoryTest : public GpuTest {
protected:
    // A skip raised in the base SetUp ends only that function, so it has to be asked about here
    // before files are written.
    void SetUp() override {
        GpuTest::SetUp();
        if (IsSkipped())
            return;
        // The process id keeps test processes running at the same time out of each other's folder.
        m_folder = fs::temp_directory_path() / ("texture_memory_gpu_test-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        png_fixture::writeFile((m_folder / "red.png").string(), png_fixture::solidRgba(6, 4, 255, 0, 0, 255));
        // Half transparent: premultiplied on decoding.
        png_fixture::writeFile((m_folder / "glass.png").string(),
                               png_fixture::solidRgba(2, 2, 0, 0, 255, 128));
        // From here on "red.png" and "glass.png" are found without a path.
        FileUtils::shared().setAssetFolder(m_folder.string());
    }
    void TearDown() override {
        GpuTest::TearDown();
        fs::remove_all(m_folder);
    }

    // Red covers x 0 to 6 and y 0 to 4, glass x 10 to 12 and y 0 to 2. They don't overlap, so
    // pixel (2, 2) tests red alone and (10, 0) glass alone.
    void drawBoth(Texture* red, Texture* glass) {
        beginFrame();
        drawRect(renderer(), red, {0, 0, 6, 4});
        drawRect(renderer(), glass, {10, 0, 2, 2});
        endFrame();
    }

    fs::path m_folder;
};

TEST_F(TextureMemoryTest, FilePicturesLetTheirPixelsGoOnceUploadedAndDecodeAgainWhenAsked) {
    TextureCache& cache = TextureCache::shared();
    RefPtr<Texture> red(cache.texture("red.png"));
    RefPtr<Texture> glass(cache.texture("glass.png"));
    ASSERT_TRUE(red && glass);
    // As a frame outside a scene change ends: with every picture decoded.
    cache.finishDecoding();
    // A copy, not a reference: it has to outlast the texture's own buffer for the comparison at
    // the end.
    const std::vector<std::uint8_t> glassPixels = glass->pixels();
    // 24 red texels and 4 of glass, four bytes each: 112 bytes in memory and, before a draw, none
    // on the GPU.
    EXPECT_EQ(cache.memory().decodedBytes, (6 * 4 + 2 * 2) * 4u);
    EXPECT_EQ(cache.memory().gpuBytes, 0u);

    drawBoth(red.get(), glass.get());
    EXPECT_TRUE(near(pixel(2, 2), {255, 0, 0, 255})) << pixel(2, 2);
    // A snapshot taken before the pixels are asked for again, since that raises decodedBytes.
    const TextureCache::Memory after = cache.memory();
    EXPECT_EQ(after.pictures, 2u);
    EXPECT_EQ(after.decodedBytes, 0u) << "held once, on the GPU";
    EXPECT_EQ(after.gpuBytes, (6 * 4 + 2 * 2) * 4u);
    EXPECT_EQ(after.uploadedFileBytes, (6 * 4 + 2 * 2) * 4u);
    // What it knew from its pixels stays.
    EXPECT_TRUE(red->isOpaque());
    EXPECT_FALSE(glass->isOpaque());

    // Whoever reads them back gets the same pixels, decoded again.
    EXPECT_EQ(glass->pixels(), glassPixels);
    // Only glass was read back, so its 16 bytes return while red's 96 stay released.
    EXPECT_EQ(cache.memory().decodedBytes, 2 * 2 * 4u);
}

TEST_F(TextureMemoryTest, PicturesMadeInCodeAndRenderTargetsKeepTheirPixels) {
    RefPtr<Texture> made = Texture::create(1, 1, {0, 255, 0, 255}, "made");
    RefPtr<Texture> replaced(TextureCache::shared().texture("red.png"));
    // The texture still came from red.png, but its 96 bytes are now opaque white. Decoding the
    // file again would bring back red, so this copy must be kept.
    replaced->replacePixels(std::vector<std::uint8_t>(6 * 4 * 4, 255));
    RefPtr<RenderTarget> target = RenderTarget::create(4, 4);
    beginFrame();
    drawRect(renderer(), made.get(), {0, 0, 2, 2});
    drawRect(renderer(), replaced.get(), {4, 0, 6, 4});
    drawRect(renderer(), target->texture(), {12, 0, 4, 4});
    endFrame();
    EXPECT_EQ(made->pixelBytes(), 4u);
    EXPECT_EQ(replaced->pixelBytes(), 6 * 4 * 4u)
        << "pixels that are not the file's cannot come back from it";
    EXPECT_EQ(target->texture()->pixelBytes(), 4 * 4 * 4u);
    EXPECT_EQ(TextureCache::shared().memory().uploadedFileBytes, 0u) << "the replaced pixels are no file's";
}

TEST_F(TextureMemoryTest, PicturesMadeInCodeThatCanBeMadeAgainLetTheirPixelsGoOnceUploaded) {
    const std::vector<std::uint8_t> green = {0, 255, 0, 255, 0, 255, 0, 255};
    int remade = 0;
    RefPtr<Texture> made = Texture::create(2, 1, green, "made again");
    // The function captures remade and green by reference; both are declared before the texture
    // and so outlive it.
    made->setRemake([&] {
        ++remade;
        return green;
    });
    // A remake that gives another size turns the picture transparent, never a short buffer.
    RefPtr<Texture> wrong = Texture::create(2, 1, green, "made wrong");
    // Four bytes are one texel, while a 2 x 1 picture needs eight.
    wrong->setRemake([] { return std::vector<std::uint8_t>(4, 255); });
    beginFrame();
    drawRect(renderer(), made.get(), {0, 0, 2, 2});
    drawRect(renderer(), wrong.get(), {4, 0, 2, 2});
    endFrame();
    EXPECT_TRUE(near(pixel(1, 1), {0, 255, 0, 255})) << pixel(1, 1);
    EXPECT_EQ(made->pixelBytes(), 0u) << "held once, on the GPU";
    // Uploading used the pixels already there; the remake runs only when they are read back, once
    // here.
    EXPECT_EQ(remade, 0);
    EXPECT_EQ(made->pixels(), green);
    EXPECT_EQ(remade, 1);
    EXPECT_EQ(wrong->pixels(), std::vector<std::uint8_t>(8, 0));
    // Pixels given later are no longer the remake's: they stay.
    made->replacePixels(std::vector<std::uint8_t>(8, 255));
    // This second frame uploads the replaced pixels. If they were let go, pixelBytes would be 0,
    // and a later read would return the old green.
    beginFrame();
    drawRect(renderer(), made.get(), {0, 0, 2, 2});
    endFrame();
    EXPECT_EQ(made->pixelBytes(), 8u);
    EXPECT_EQ(remade, 1);
}

TEST_F(TextureMemoryTest, AfterAContextLossEveryPictureUploadsAgainFromItsFile) {
    RefPtr<Texture> red(TextureCache::shared().texture("red.png"));
    RefPtr<Texture> glass(TextureCache::shared().texture("glass.png"));
    drawBoth(red.get(), glass.get());
    // Taken from the screen instead of worked out, so the comparison after the loss doesn't depend
    // on how blending rounds.
    const Color4B glassOnScreen = pixel(10, 0);
    // Fatal, because the rest shows a reload from the file only if no pixels were left in memory.
    ASSERT_EQ(red->pixelBytes(), 0u);

    std::string error;
    ASSERT_TRUE(renderer().restoreContext(&error)) << error;
    EXPECT_EQ(red->gpuHandle(), 0u);
    EXPECT_EQ(renderer().liveTextureCount(), 0u);
    drawBoth(red.get(), glass.get());
    EXPECT_TRUE(near(pixel(2, 2), {255, 0, 0, 255})) << pixel(2, 2);
    EXPECT_TRUE(near(pixel(10, 0), glassOnScreen)) << pixel(10, 0);
    EXPECT_EQ(red->pixelBytes(), 0u) << "let go again once uploaded";

    // A file gone since: the picture comes back transparent, never as a short buffer.
    fs::remove(m_folder / "red.png");
    // Without a second loss, red would still be drawn from its GPU copy and the deleted file would
    // go unnoticed.
    ASSERT_TRUE(renderer().restoreContext(&error)) << error;
    drawBoth(red.get(), glass.get());
    // The transparent picture leaves the frame's opaque black background showing.
    EXPECT_TRUE(near(pixel(2, 2), {0, 0, 0, 255})) << pixel(2, 2);
}

} // namespace
} // namespace stage
