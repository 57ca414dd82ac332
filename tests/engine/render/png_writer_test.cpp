/*
 * Pictures are written with writePng() and read back through libpng itself, so the writer is
 * checked against an independent reader. The tests cover row order, the two meanings of alpha in
 * the source pixels, and failures in arguments, opening and writing. The fixture gives each test
 * process one temporary file and removes it after each test.
 */
#include "engine/render/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace stage {
namespace {

// Returns tightly packed 8-bit RGBA with straight alpha, top row first. On failure the result is
// empty and width and height keep their old values, so callers should look at the pixels first.
std::vector<std::uint8_t> readPng(const std::string& path, int& width, int& height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0)
        return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

class PngWriterTest : public ::testing::Test {
protected:
    // The process id keeps test programs that run at the same time from overwriting each other's
    // file.
    std::string path =
        (std::filesystem::temp_directory_path() / ("png_writer_test_" + std::to_string(::getpid()) + ".png"))
            .string();
    void TearDown() override { std::remove(path.c_str()); }
};

TEST_F(PngWriterTest, WritesRowsTopFirstAndUndoesPremultiplication) {
    // 2 x 2: opaque red, half-transparent premultiplied white, transparent, opaque blue (bottom row).
    const std::uint8_t pixels[16] = {255, 0, 0, 255, 128, 128, 128, 128, 0, 0, 0, 0, 0, 0, 255, 255};
    ASSERT_TRUE(writePng(path, 2, 2, pixels, PngAlpha::Premultiplied));
    int w = 0, h = 0;
    const auto back = readPng(path, w, h);
    ASSERT_EQ(back.size(), 16u);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    // The second pixel is divided by its alpha: 128 * 255 / 128 = 255, with alpha still 128. The
    // third has alpha 0, where there is nothing to divide by, and stays all zero.
    const std::uint8_t expected[16] = {255, 0, 0, 255, 255, 255, 255, 128, 0, 0, 0, 0, 0, 0, 255, 255};
    EXPECT_EQ(std::vector<std::uint8_t>(back.begin(), back.end()),
              std::vector<std::uint8_t>(std::begin(expected), std::end(expected)));
}

TEST_F(PngWriterTest, StraightPixelsAreWrittenAsTheyAre) {
    const std::uint8_t pixels[4] = {10, 20, 30, 40};
    ASSERT_TRUE(writePng(path, 1, 1, pixels, PngAlpha::Straight));
    int w = 0, h = 0;
    EXPECT_EQ(readPng(path, w, h), (std::vector<std::uint8_t>{10, 20, 30, 40}));
}

TEST_F(PngWriterTest, FailsWithAReasonInsteadOfCrashing) {
    const std::uint8_t pixels[4] = {};
    std::string error;
    EXPECT_FALSE(writePng("/nonexistent-dir/shot.png", 1, 1, pixels, PngAlpha::Straight, &error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
    // A width of 0 has to be refused even though the path is writable.
    EXPECT_FALSE(writePng(path, 0, 5, pixels, PngAlpha::Straight, &error));
    // A failed write leaves what stood at the path: a device stays a device.
    EXPECT_FALSE(writePng("/dev/full", 1, 1, pixels, PngAlpha::Straight, &error));
    // On Linux this device opens normally and then fails each write as if the disk were full. That
    // reaches the write and close errors, which the missing folder above can't, since there the
    // open already fails.
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

} // namespace
} // namespace stage
