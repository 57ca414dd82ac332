/*
 * Makes small PNG files byte by byte and checks how they become premultiplied RGBA textures, first
 * through the static decode calls and then through a cache reading a temporary folder. Expected
 * pixels are written out by hand or taken from a second decode that does not use the worker. The
 * cache tests share one fixture with a folder, a log and a cache, and they judge caching by
 * texture addresses, by counts of "missing-file" events and by the number of live textures.
 * Because that number is global to the process, tests using it drain the autorelease pool first
 * and compare against a starting value.
 */
#include "engine/render/texture_cache.h"

#include "engine/base/event_log.h"
#include "engine/base/ref.h"
#include "engine/platform/file_utils.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/png_fixture.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using png_fixture::Bytes;
using png_fixture::Image;
using stage::TextureCache;

// One picture to encode and the bytes its decoding must give. The length of `expected` is checked
// before its bytes are, so it must be width * height * 4 whatever the colour type of the file.
struct DecodeCase {
    const char* what;
    Image image;
    Bytes expected; // premultiplied RGBA, top row first
    // Largest difference allowed per byte. The 16-bit cases set it to 1, since bringing samples
    // down to 8 bits may round either way; the others must match exactly.
    int tolerance = 0;
};

// Images are filled in by position: width, height, colour type, bit depth, packed rows, palette,
// transparency. Rows hold packed samples, so one byte may cover several texels.
std::vector<DecodeCase> decodeCases() {
    using namespace png_fixture;
    std::vector<DecodeCase> cases;
    // The second texel is white at alpha 128: premultiplied, each colour byte is 255 * 128 / 255 =
    // 128.
    cases.push_back({"rgba8",
                     {2, 1, Rgba, 8, {{255, 0, 0, 255, 255, 255, 255, 128}}, {}, {}},
                     {255, 0, 0, 255, 128, 128, 128, 128}});
    // Alpha 0 must wipe the colour out, so 90, 80, 70 become zeros and not leftovers that would
    // show when blended.
    cases.push_back({"rgba8 transparent", {1, 1, Rgba, 8, {{90, 80, 70, 0}}, {}, {}}, {0, 0, 0, 0}});
    cases.push_back({"rgb8", {1, 1, Rgb, 8, {{10, 20, 30}}, {}, {}}, {10, 20, 30, 255}});
    cases.push_back({"gray8", {1, 1, Gray, 8, {{100}}, {}, {}}, {100, 100, 100, 255}});
    // Bits are read from the top one down: 1 gives white, 0 gives black, and the other six bits
    // only pad the row to a byte.
    cases.push_back({"gray1", {2, 1, Gray, 1, {{0b10000000}}, {}, {}}, {255, 255, 255, 255, 0, 0, 0, 255}});
    cases.push_back({"gray alpha8",
                     {2, 1, GrayAlpha, 8, {{200, 0, 200, 255}}, {}, {}},
                     {0, 0, 0, 0, 200, 200, 200, 255}});
    // The transparency list is shorter than the palette. Entry 0 gets alpha 128, so its red
    // becomes 128; entry 1 has no alpha of its own and counts as opaque.
    cases.push_back({"palette with transparency",
                     {2, 1, Palette, 8, {{0, 1}}, {255, 0, 0, 0, 0, 255}, {128}},
                     {128, 0, 0, 128, 0, 0, 255, 255}});
    // The high half of a byte comes first: 0x10 is index 1, then index 0, so green stands before
    // red.
    cases.push_back({"palette 4-bit",
                     {2, 1, Palette, 4, {{0x10}}, {255, 0, 0, 0, 255, 0}, {}},
                     {0, 255, 0, 255, 255, 0, 0, 255}});
    // 0x8080 is 128 * 257, which is 128 in 8 bits.
    cases.push_back(
        {"rgb16", {1, 1, Rgb, 16, {{0xFF, 0xFF, 0x00, 0x00, 0x80, 0x80}}, {}, {}}, {255, 0, 128, 255}, 1});
    cases.push_back({"rgba16 opaque",
                     {1, 1, Rgba, 16, {{0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF}}, {}, {}},
                     {0, 255, 0, 255},
                     1});
    cases.push_back({"rows top first",
                     {1, 2, Rgb, 8, {{255, 0, 0}, {0, 0, 255}}, {}, {}},
                     {255, 0, 0, 255, 0, 0, 255, 255}});
    return cases;
}

TEST(TextureCacheDecode, EveryColourTypeBecomesPremultipliedRgba) {
    for (const auto& c : decodeCases()) {
        Bytes file = png_fixture::encode(c.image);
        std::string error;
        stage::RefPtr<stage::Texture> texture =
            TextureCache::decodePng(file.data(), file.size(), "x.png", &error);
        ASSERT_TRUE(texture) << c.what << ": " << error;
        EXPECT_EQ(texture->pixelWidth(), c.image.width) << c.what;
        EXPECT_EQ(texture->pixelHeight(), c.image.height) << c.what;
        // Has to stop the test on a mismatch, as the loop below indexes both arrays by the
        // expected length.
        ASSERT_EQ(texture->pixels().size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(texture->pixels()[i], c.expected[i], c.tolerance) << c.what << " byte " << i;
    }
}

TEST(TextureCacheDecode, TransparentBordersAndOpaqueMiddlesAreFoundAtLoadAndOpaquePicturesHaveNeither) {
    using namespace png_fixture;
    // 4 x 3, one half-transparent texel at (2, 1) and a clear one at (0, 0) that has colour.
    Image image{4, 3, Rgba, 8, {}, {}, {}};
    image.rows.assign(3, Bytes(16, 0));
    // Red 200 with alpha 0: the texel has colour in the file but shows nothing, so it must not
    // stretch the visible rectangle to the corner.
    image.rows[0][0] = 200;
    // Texel 2 starts at byte 8 and its alpha is 3 further on. The colour stays black, so alpha
    // alone makes this texel visible.
    image.rows[1][8 + 3] = 128;
    Bytes file = encode(image);
    stage::RefPtr<stage::Texture> texture = TextureCache::decodePng(file.data(), file.size(), "bits.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->visibleTexels(), (stage::TexelRect{2, 1, 1, 1}));

    // A board with a clear rim: its opaque middle is found at load too.
    Image board{40, 30, Rgba, 8, {}, {}, {}};
    board.rows.assign(30, Bytes(40 * 4, 0));
    // Columns 2 to 37 and rows 2 to 27 become opaque white, which gives the rectangle of 36 x 26
    // at (2, 2) expected below.
    for (int y = 2; y < 28; ++y)
        for (int x = 2; x < 38; ++x)
            std::fill_n(&board.rows[y][x * 4], 4, 255);
    Bytes boardFile = encode(board);
    stage::RefPtr<stage::Texture> boardTexture =
        TextureCache::decodePng(boardFile.data(), boardFile.size(), "board.png");
    ASSERT_TRUE(boardTexture);
    EXPECT_EQ(boardTexture->visibleTexels(), (stage::TexelRect{2, 2, 36, 26}));
    EXPECT_EQ(boardTexture->opaqueTexels(), (stage::TexelRect{2, 2, 36, 26}));

    Bytes solid = solidRgba(5, 4, 10, 20, 30, 255);
    stage::RefPtr<stage::Texture> opaque = TextureCache::decodePng(solid.data(), solid.size(), "solid.png");
    ASSERT_TRUE(opaque);
    EXPECT_FALSE(opaque->hasTransparentBorder());
    // A picture that is opaque throughout reports an empty opaque rectangle, so empty here does
    // not mean that no texel is opaque.
    EXPECT_TRUE(opaque->opaqueTexels().empty());
}

TEST(TextureCacheDecode, BrokenDataGivesNullNeverACrash) {
    Bytes good = png_fixture::solidRgba(7, 5, 10, 20, 30, 255);
    stage::RefPtr<stage::Texture> whole = TextureCache::decodePng(good.data(), good.size(), "whole.png");
    ASSERT_TRUE(whole);
    // Every truncation of a valid file: null, or the whole picture when only the end marker was cut.
    int decoded = 0;
    for (std::size_t n = 0; n < good.size(); ++n) {
        stage::RefPtr<stage::Texture> cut = TextureCache::decodePng(good.data(), n, "cut.png");
        if (cut) {
            ++decoded;
            // The closing IEND chunk takes 12 bytes: length, type and CRC of 4 each, with no data.
            // Any shorter cut loses part of the image data chunk and must give null.
            EXPECT_GE(n, good.size() - 12) << "cut at " << n;
            EXPECT_EQ(cut->pixels(), whole->pixels());
        }
    }
    // Cuts run up to one byte less than the whole file, so 12 lengths at most keep all the image
    // data. A decoder that refuses those too also passes.
    EXPECT_LE(decoded, 12);

    Bytes badCrc = good;
    badCrc[40] ^= 0x55; // inside the IDAT data: its CRC no longer fits
    Bytes garbage(300);
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<std::uint8_t>(i * 37 + 11);
    // Gets past the signature check and fails on the first chunk, whose length bytes 11, 48, 85,
    // 122 claim far more data than the 300 bytes that follow.
    Bytes garbageAfterSignature(good.begin(), good.begin() + 8);
    garbageAfterSignature.insert(garbageAfterSignature.end(), garbage.begin(), garbage.end());
    // The header promises 100000 x 100000 texels, about 40 GB as RGBA, over a few bytes of data.
    // The decoder has to refuse it and report an error.
    Image huge;
    huge.width = 100000;
    huge.height = 100000;
    huge.rows = {{0, 0, 0, 0}};
    Bytes tooLarge = png_fixture::encode(huge);
    // One row of 4 bytes where the header calls for four rows of 16, all in well-formed chunks:
    // the shortage shows when the rows are unpacked.
    Image shortRows;
    shortRows.width = 4;
    shortRows.height = 4;
    shortRows.rows = {{1, 2, 3, 4}};
    Bytes missingRows = png_fixture::encode(shortRows);

    for (const Bytes* bytes : {&badCrc, &garbage, &garbageAfterSignature, &tooLarge, &missingRows}) {
        std::string error;
        EXPECT_FALSE(TextureCache::decodePng(bytes->data(), bytes->size(), "bad.png", &error));
        EXPECT_FALSE(error.empty());
    }
    // Empty input comes as a null pointer, and the error text is left out as well, since callers
    // may do without it.
    EXPECT_FALSE(TextureCache::decodePng(nullptr, 0, "none.png"));
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        m_folder = fs::temp_directory_path() / ("texture_cache_test-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        png_fixture::writeFile((m_folder / "main_ch 1.png").string(),
                               png_fixture::solidRgba(30, 20, 255, 0, 0, 255));
        Bytes cut = png_fixture::solidRgba(30, 20, 255, 0, 0, 255);
        // Half the file still holds the whole header and ends inside the image data.
        cut.resize(cut.size() / 2);
        png_fixture::writeFile((m_folder / "cut.png").string(), cut);
        m_files.setAssetFolder(m_folder.string());
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
    stage::FileUtils m_files;
    stage::EventLog m_log;
    // Declared last because it is given pointers to the log and the files: members are destroyed
    // in reverse order, so the cache goes before both.
    TextureCache m_cache{&m_log, &m_files};
};

TEST_F(TextureCacheTest, LoadsOnceAndKeepsThePicture) {
    stage::Texture* texture = m_cache.texture("main_ch 1.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), stage::Size(30, 20));
    EXPECT_EQ(texture->name(), "main_ch 1.png");
    // With the file gone, the second lookup can succeed only from what the cache holds.
    fs::remove(m_folder / "main_ch 1.png");
    EXPECT_EQ(m_cache.texture("main_ch 1.png"), texture);
    EXPECT_TRUE(m_log.events().empty());
}

TEST_F(TextureCacheTest, MissingOrBrokenFilesAreNullAndReportedOnce) {
    // The third name differs from the file on disk in the case of one letter, and the fourth
    // points out of the asset folder. Both must count as missing.
    for (const char* name : {"nothing.png", "cut.png", "Main_ch 1.png", "../main_ch 1.png"}) {
        EXPECT_FALSE(m_cache.texture(name)) << name;
        EXPECT_FALSE(m_cache.texture(name)) << name;
        EXPECT_FALSE(m_cache.contains(name));
    }
    // Eight lookups, four events: a repeated failure adds nothing to the log.
    ASSERT_EQ(m_log.count("missing-file"), 4u);
    EXPECT_TRUE(m_log.find("missing-file", {"cut.png"}));
    EXPECT_TRUE(m_log.find("missing-file", {"Main_ch 1.png"}));
    // A fresh log (a new scenario window is not enough) hears of it again, once.
    m_log.reset();
    m_cache.texture("cut.png");
    m_cache.texture("cut.png");
    // The cache has known this file as broken since the loop above, yet the emptied log gets one
    // event. Reporting once therefore holds per filling of the log, not for the life of the cache.
    EXPECT_EQ(m_log.count("missing-file"), 1u);
}

TEST_F(TextureCacheTest, APictureThatCannotBeUsedGivesAPlaceholderOfTheSizeTheContentTableGives) {
    // The cache member is built before this table is written, so it cannot have been read in the
    // constructor. A line is width, height and then the name, which may contain spaces.
    std::ofstream(m_folder / "picture_sizes.txt") << "quillmere-picture-sizes 1\n"
                                                     "30 20 main_ch 1.png\n"
                                                     "64 48 close.png\n"
                                                     "64 48 cut.png\n"
                                                     "40 40 other size.png\n";
    // A readable 1 x 1 picture that the table lists as 40 x 40: the table's size wins and the
    // file's pixels are not used.
    png_fixture::writeFile((m_folder / "other size.png").string(),
                           png_fixture::solidRgba(1, 1, 0, 0, 0, 255));
    // Missing, broken and of another size: each stands in at its own size and is named once.
    const struct {
        const char* name;
        stage::Size size;
    } standIns[] = {{"close.png", {64, 48}}, {"cut.png", {64, 48}}, {"other size.png", {40, 40}}};
    for (const auto& standIn : standIns) {
        SCOPED_TRACE(standIn.name);
        stage::Texture* texture = m_cache.texture(standIn.name);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->size(), standIn.size);
        EXPECT_EQ(m_cache.texture(standIn.name), texture);
        // A lookup gives a texture while `contains` still says no, so a placeholder can be told
        // from a picture that really loaded.
        EXPECT_FALSE(m_cache.contains(standIn.name));
        EXPECT_EQ(m_log.count("missing-file"), 1u);
        // Empties the count so that the next name starts from zero.
        m_log.reset();
    }
    // The whole picture still loads; one the table does not know stays null.
    ASSERT_TRUE(m_cache.texture("main_ch 1.png"));
    EXPECT_FALSE(m_cache.texture("nothing.png"));
    // A placeholder stays, so the file is not read and reported again after each scene.
    m_cache.releaseUnused();
    m_log.reset();
    EXPECT_TRUE(m_cache.texture("close.png"));
    // The event comes from the log having been emptied just before: a placeholder that is kept is
    // still named once to a fresh log.
    EXPECT_EQ(m_log.count("missing-file"), 1u);
}

TEST(PictureSizesRead, KeepsTheLinesItCanReadAndNamesTheOthers) {
    std::vector<int> bad;
    const stage::PictureSizes sizes = stage::PictureSizes::read("quillmere-picture-sizes 1\r\n"
                                                                "768 1024 LevelBg.png\r\n"
                                                                "64 48 Tap Button.png\n"
                                                                "\n"
                                                                "0 48 zero.png\n"
                                                                "64 5000 tall.png\n"
                                                                "64 48\n"
                                                                "x 48 letters.png\n"
                                                                "12 12 last.png",
                                                                &bad);
    EXPECT_EQ(sizes.find("LevelBg.png"), (stage::PictureSizes::Size{768, 1024}));
    EXPECT_EQ(sizes.find("Tap Button.png"), (stage::PictureSizes::Size{64, 48}));
    EXPECT_EQ(sizes.find("last.png"), (stage::PictureSizes::Size{12, 12}));
    EXPECT_FALSE(sizes.find("zero.png"));
    EXPECT_FALSE(sizes.find("tall.png"));
    EXPECT_EQ(bad, (std::vector<int>{5, 6, 7, 8}));
    // Without its header the text is no table at all.
    bad.clear();
    EXPECT_TRUE(stage::PictureSizes::read("768 1024 LevelBg.png\n", &bad).empty());
    EXPECT_EQ(bad, std::vector<int>{1});
}

TEST_F(TextureCacheTest, PicturesMadeInCodeCanBeAddedAndRemoved) {
    stage::Texture* made = stage::Texture::create(2, 2, std::vector<std::uint8_t>(16, 255), "made");
    m_cache.add("canvas", made);
    EXPECT_EQ(m_cache.texture("canvas"), made);
    EXPECT_TRUE(m_cache.contains("canvas"));
    EXPECT_EQ(m_cache.size(), 1u);
    m_cache.remove("canvas");
    EXPECT_FALSE(m_cache.contains("canvas"));
    m_cache.texture("main_ch 1.png");
    // Takes the picture loaded from a file out as well, where `remove` above dealt with a single
    // name.
    m_cache.clear();
    EXPECT_EQ(m_cache.size(), 0u);
}

TEST_F(TextureCacheTest, ReleasingUnusedLetsGoOnlyOfFilePicturesNobodyElseHolds) {
    png_fixture::writeFile((m_folder / "held.png").string(), png_fixture::solidRgba(4, 4, 0, 255, 0, 255));
    // Earlier pictures that only the pool holds go first, so the count below is this test's own.
    stage::AutoreleasePool::shared().drain();
    const std::size_t before = stage::Texture::liveCount();
    stage::Texture* unheld = m_cache.texture("main_ch 1.png");
    // A copy, needed because the texture itself is gone by the time the pixels are compared.
    const std::vector<std::uint8_t> pixels = unheld->pixels();
    stage::RefPtr<stage::Texture> held(m_cache.texture("held.png"));
    stage::Texture* made = stage::Texture::create(2, 2, std::vector<std::uint8_t>(16, 255), "made");
    m_cache.add("made", made);
    EXPECT_FALSE(m_cache.texture("nothing.png"));
    // Three textures were made: two from files and one in code. The failed lookup made none.
    ASSERT_EQ(stage::Texture::liveCount(), before + 3);
    // New pictures are the pool's too until the frame ends.
    stage::AutoreleasePool::shared().drain();

    // Of the three, one is held from outside by `held` and one was made in code, which a release
    // leaves alone. No pool limit is set in this test, so the remaining picture is freed at once.
    EXPECT_EQ(m_cache.releaseUnused(), 1u);
    EXPECT_FALSE(m_cache.contains("main_ch 1.png"));
    EXPECT_EQ(stage::Texture::liveCount(), before + 2);
    EXPECT_EQ(m_cache.texture("held.png"), held.get());
    EXPECT_EQ(m_cache.texture("made"), made);
    // The missing file is still known as missing: not read again, not reported again.
    EXPECT_EQ(m_log.count("missing-file"), 1u);
    EXPECT_FALSE(m_cache.texture("nothing.png"));
    EXPECT_EQ(m_log.count("missing-file"), 1u);

    // Asked for again, the picture comes back from its file, the same pixels.
    stage::Texture* again = m_cache.texture("main_ch 1.png");
    ASSERT_TRUE(again);
    // Pixels are compared and not addresses, as a new texture may happen to land where the old one
    // was.
    EXPECT_EQ(again->pixels(), pixels);
    // Once nobody else holds it, the one kept outside goes too.
    held.reset();
    stage::AutoreleasePool::shared().drain();
    EXPECT_EQ(m_cache.releaseUnused(), 2u);
    // What stays is "made" and the remembered failure of "nothing.png", so the size counts missing
    // names too.
    EXPECT_EQ(m_cache.size(), 2u);
}

// The pixels a picture keeps are written into room its caller reserved, so they live in the game
// loop's heap and not in the worker thread's, which would keep them once freed.
TEST(PictureDecoderTest, TheWorkerWritesThePixelsIntoTheRoomGivenIt) {
    const Bytes png = png_fixture::solidRgba(7, 5, 10, 20, 30, 128);
    const stage::DecodedPicture atOnce = TextureCache::decodePicture(png.data(), png.size());
    ASSERT_TRUE(atOnce.ok);
    // Both paths run the same decode function, so a difference could come only from the worker or
    // from the storage handed to it.
    stage::PictureDecoder decoder(&TextureCache::decodePicture);
    // 7 * 5 * 4 = 140 bytes is an exact fit; 3 and 0 are too small, and the result must still be
    // right when the decoder has to find more room.
    for (const std::size_t room : {std::size_t{7 * 5 * 4}, std::size_t{3}, std::size_t{0}}) {
        std::vector<std::uint8_t> storage;
        storage.reserve(room);
        // Taken before the move. Moving a vector keeps its block, so finding the same address
        // afterwards shows that the pixels were not put into a new one.
        const std::uint8_t* reserved = storage.data();
        const std::shared_ptr<stage::DecodeJob> job = decoder.decode(png, std::move(storage));
        const stage::DecodedPicture& done = job->wait();
        ASSERT_TRUE(done.ok) << room;
        EXPECT_EQ(done.pixels, atOnce.pixels) << room;
        if (room >= atOnce.pixels.size()) {
            EXPECT_EQ(done.pixels.data(), reserved) << "decoded into a block of its own";
        }
    }
}

TEST_F(TextureCacheTest, PicturesDecodedOnTheWorkerAreWhatADecodeAtOnceGives) {
    png_fixture::writeFile((m_folder / "glass.png").string(), png_fixture::solidRgba(7, 5, 0, 0, 255, 100));
    // Whole chunks and a good header, spoilt image data: only decoding finds it out.
    png_fixture::Bytes broken = png_fixture::solidRgba(8, 6, 0, 255, 0, 255);
    const auto data =
        std::search(broken.begin(), broken.end(), std::begin("IDAT"), std::begin("IDAT") + 4) + 4;
    // Inverts the two zlib header bytes and the first four bytes of the stored block's header. The
    // size in the picture header is untouched, so a lookup can still answer with a texture.
    for (auto it = data; it != data + 6; ++it)
        *it = static_cast<std::uint8_t>(~*it);
    png_fixture::writeFile((m_folder / "broken.png").string(), broken);
    TextureCache atOnce{&m_log, &m_files};
    atOnce.setDecodesOnWorker(false);
    for (const char* name : {"main_ch 1.png", "glass.png"}) {
        stage::Texture* later = m_cache.texture(name);
        stage::Texture* now = atOnce.texture(name);
        ASSERT_TRUE(later && now) << name;
        // Must come before the pixels are read: reading them waits for the worker and settles the
        // picture, as the last check of the loop shows.
        EXPECT_TRUE(later->isDecoding()) << name;
        EXPECT_FALSE(now->isDecoding()) << name;
        EXPECT_EQ(later->size(), now->size()) << name;
        EXPECT_EQ(later->isOpaque(), now->isOpaque()) << name;
        EXPECT_EQ(later->visibleTexels(), now->visibleTexels()) << name;
        EXPECT_EQ(later->pixels(), now->pixels()) << name;
        EXPECT_FALSE(later->isDecoding()) << name;
    }
    stage::Texture* spoilt = m_cache.texture("broken.png");
    ASSERT_TRUE(spoilt);
    EXPECT_EQ(spoilt->size(), stage::Size(8, 6)) << "the header's size, at once";
    EXPECT_EQ(m_log.count("missing-file"), 0u) << "known only once decoded";
    // Settles what is still waiting, and this is where a failed decode reaches the log.
    m_cache.finishDecoding();
    EXPECT_EQ(m_cache.decodingCount(), 0u);
    EXPECT_EQ(m_log.count("missing-file"), 1u);
    EXPECT_TRUE(m_log.find("missing-file", {"broken.png"}));
    EXPECT_FALSE(spoilt->isOpaque());
    EXPECT_TRUE(spoilt->visibleTexels().empty()) << "shown as nothing";
    // The texture was already handed out at 8 x 6, so it keeps that size and is filled with 192
    // zero bytes.
    EXPECT_EQ(spoilt->pixels(), std::vector<std::uint8_t>(8 * 6 * 4, 0));
    // Decoded at once, the same file fails at once, as before.
    EXPECT_FALSE(atOnce.texture("broken.png"));
}

// Notes each picture it is asked to ready and which of the watched ones still wait for the worker then.
class ReadyingRenderer final : public stage::Renderer {
public:
    // Not owned: the cache must keep these textures alive while the renderer is asked to ready
    // pictures.
    std::vector<const stage::Texture*> watched;
    std::vector<std::string> readied;

    // Builds one entry per call, such as "main_ch 1.png, glass.png waits", so the order of
    // readying and waiting can be read from the text.
    std::size_t prepare(stage::Texture& texture) override {
        std::string entry = texture.name();
        for (const stage::Texture* other : watched)
            if (other->isDecoding())
                entry += ", " + other->name() + " waits";
        readied.push_back(entry);
        return texture.byteSize();
    }
    void beginFrame(stage::Size, stage::Color4F) override {}
    void endFrame() override {}
    void drawQuad(stage::Texture*, const stage::Vertex (&)[4], stage::BlendFunc) override {}
    void drawTriangles(stage::Texture*, const stage::Vertex*, std::size_t, stage::BlendFunc) override {}
    void pushTarget(stage::RenderTarget&, bool, stage::Color4F) override {}
    void popTarget() override {}
    void clearTarget(stage::RenderTarget&, stage::Color4F) override {}
    bool readFrame(int&, int&, std::uint8_t*, std::size_t) override { return false; }
    int drawCallsThisFrame() const override { return 0; }
};

TEST_F(TextureCacheTest, FinishingTheDecodingReadiesEachPictureForTheRendererBeforeWaitingForTheNext) {
    png_fixture::writeFile((m_folder / "glass.png").string(), png_fixture::solidRgba(7, 5, 0, 0, 255, 100));
    ReadyingRenderer renderer;
    // The order of these lookups is the order in which the pictures are expected to be readied.
    renderer.watched = {m_cache.texture("main_ch 1.png"), m_cache.texture("glass.png")};
    ASSERT_TRUE(renderer.watched[0] && renderer.watched[1]);
    m_cache.finishDecoding(&renderer);
    // Had the cache waited for both pictures first, the first entry would lack "glass.png waits".
    EXPECT_EQ(renderer.readied, (std::vector<std::string>{"main_ch 1.png, glass.png waits", "glass.png"}));
    EXPECT_EQ(m_cache.decodingCount(), 0u);
    // Nothing left to ready: settled pictures are not handed over again.
    m_cache.finishDecoding(&renderer);
    EXPECT_EQ(renderer.readied.size(), 2u);
}

TEST_F(TextureCacheTest, ThePoolKeepsRecentlyReleasedPicturesUpToItsLimitOldestGoingFirst) {
    // Three pictures of 4 x 4 (64 bytes each) and one too big for the pool.
    for (const char* name : {"a.png", "b.png", "c.png"})
        png_fixture::writeFile((m_folder / name).string(), png_fixture::solidRgba(4, 4, 0, 0, 255, 255));
    png_fixture::writeFile((m_folder / "big.png").string(), png_fixture::solidRgba(16, 16, 0, 0, 255, 255));
    // Room for exactly two of the small pictures, at 4 * 4 * 4 = 64 bytes each.
    m_cache.setPoolLimit(2 * 64);
    stage::AutoreleasePool::shared().drain();
    const std::size_t before = stage::Texture::liveCount();
    // Looks a picture up, drains the autorelease pool so that the cache is left as its holder, and
    // releases. The result counts textures let go, so a picture moved into the pool gives 0.
    auto releaseOne = [&](const char* name) {
        m_cache.texture(name);
        stage::AutoreleasePool::shared().drain();
        return m_cache.releaseUnused();
    };
    const stage::Texture* a = m_cache.texture("a.png");
    EXPECT_EQ(releaseOne("a.png"), 0u) << "kept in the pool";
    EXPECT_EQ(releaseOne("b.png"), 0u);
    EXPECT_EQ(m_cache.memory().pooledBytes, 128u);
    // Asked for again, a pooled picture is the same one, taken out of the pool: nothing decoded.
    EXPECT_EQ(m_cache.texture("a.png"), a);
    EXPECT_EQ(m_cache.memory().pooledBytes, 64u);
    // Released once more it is the youngest, so the next arrival pushes b out, not a.
    EXPECT_EQ(m_cache.releaseUnused(), 0u);
    // The pool holds b and then a, 128 bytes. Adding c would make 192, so the oldest, b, goes and
    // the count is 1.
    EXPECT_EQ(releaseOne("c.png"), 1u);
    EXPECT_FALSE(m_cache.contains("b.png"));
    EXPECT_TRUE(m_cache.contains("a.png"));
    EXPECT_TRUE(m_cache.contains("c.png"));
    // 16 * 16 * 4 = 1024 bytes cannot fit in 128, so the picture goes straight away and a and c
    // keep their places.
    EXPECT_EQ(releaseOne("big.png"), 1u) << "larger than the whole pool";
    EXPECT_FALSE(m_cache.contains("big.png"));
    EXPECT_EQ(stage::Texture::liveCount(), before + 2);
    // A smaller limit applies at once; none lets every pooled picture go.
    m_cache.setPoolLimit(64);
    EXPECT_FALSE(m_cache.contains("a.png"));
    EXPECT_TRUE(m_cache.contains("c.png"));
    m_cache.setPoolLimit(0);
    EXPECT_EQ(m_cache.size(), 0u);
    EXPECT_EQ(m_cache.memory().pooledBytes, 0u);
    EXPECT_EQ(stage::Texture::liveCount(), before);
}

TEST_F(TextureCacheTest, ASourceInPlaceOfTheFilesIsAskedOnlyForWhatTheCacheLacks) {
    // Gets a name on each call to the source, so a lookup answered by the cache leaves no trace
    // here.
    std::vector<std::string> asked;
    m_cache.setSource([&asked](std::string_view name, std::string& problem) -> stage::Texture* {
        asked.emplace_back(name);
        if (name != "given.png") {
            problem = "not given";
            return nullptr;
        }
        return stage::Texture::create(1, 1, std::vector<std::uint8_t>(4, 255), std::string(name));
    });
    const stage::Texture* given = m_cache.texture("given.png");
    ASSERT_TRUE(given);
    EXPECT_EQ(m_cache.texture("given.png"), given);
    // The files are not read while a source is set.
    EXPECT_FALSE(m_cache.texture("main_ch 1.png"));
    EXPECT_TRUE(m_log.find("missing-file", {"main_ch 1.png"}));
    stage::AutoreleasePool::shared().drain();
    // Counts the given picture alone; the name the source refused has no texture to let go.
    EXPECT_EQ(m_cache.releaseUnused(), 1u);
    EXPECT_TRUE(m_cache.texture("given.png"));
    // Four lookups but three questions: the second one for "given.png" was answered by the cache,
    // the last had to ask again after the release.
    EXPECT_EQ(asked, (std::vector<std::string>{"given.png", "main_ch 1.png", "given.png"}));

    m_cache.setSource({});
    // Needed because "main_ch 1.png" is remembered as missing from the time of the source;
    // clearing forgets that, and the next lookup reads the file.
    m_cache.clear();
    EXPECT_TRUE(m_cache.texture("main_ch 1.png"));
}

} // namespace
