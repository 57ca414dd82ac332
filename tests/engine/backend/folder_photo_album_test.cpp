/*
 * Runs the folder album against a real temporary directory and checks both what it reports and
 * what lies on disk afterwards. The album tests hand a photo to keep(), take the one result from
 * poll(), then open or look for the PNG. Trouble with the folder or the pixels arrives in that
 * result, while keep() itself turns down a photo as long as an earlier result is untold. The last
 * test touches no disk: it turns user-dirs text and a home path into a folder.
 */
#include "engine/backend/folder_photo_album.h"

#include "engine/base/ref.h"
#include "engine/core/engine.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FolderPhotoAlbumTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs at the same time out of each other's folder. Ids come round
        // again, so leftovers under the same name are removed first.
        m_root = fs::temp_directory_path() / ("quillmere-photos-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }

    // A 4 x 2 photo: the top row red, the bottom row half-transparent blue (premultiplied).
    static stage::Photo photo(const std::string& name) {
        stage::Photo p{name, 4, 2, {}};
        for (int i = 0; i < 4; ++i)
            p.rgba.insert(p.rgba.end(), {255, 0, 0, 255});
        // The top row fills bytes 0 to 15, so this row starts at byte 16. Blue 128 under alpha 128
        // is full blue at half cover.
        for (int i = 0; i < 4; ++i)
            p.rgba.insert(p.rgba.end(), {0, 0, 128, 128});
        return p;
    }
    // Polls until the album answers, as the game does frame by frame.
    static stage::PhotoResult answer(stage::PhotoAlbum& album) {
        // Nothing but a result ends this loop, so call it after a keep() that returned true and
        // before its result has been polled.
        for (;;)
            if (auto result = album.poll())
                return *result;
    }

    stage::Engine m_engine;
    fs::path m_root;
};

TEST_F(FolderPhotoAlbumTest, WritesAPngIntoTheFolderAndTellsWhereOnce) {
    // SetUp made only m_root, so the album has to create both levels below it.
    const fs::path folder = m_root / "Pictures" / "made";
    stage::FolderPhotoAlbum album(folder);
    EXPECT_FALSE(album.poll()) << "nothing asked yet";
    ASSERT_TRUE(album.keep(photo("Quillmere 2027-01-01 12-00-00.png")));
    const stage::PhotoResult result = answer(album);
    ASSERT_TRUE(result.kept) << result.message;
    EXPECT_EQ(result.message, (folder / "Quillmere 2027-01-01 12-00-00.png").string());
    EXPECT_FALSE(album.poll()) << "told once";

    std::ifstream in(result.message, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    stage::RefPtr<stage::Texture> read(stage::TextureCache::decodePng(bytes.data(), bytes.size(), "photo"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pixelWidth(), 4);
    EXPECT_EQ(read->pixelHeight(), 2);
    const auto& px = read->pixels();
    EXPECT_EQ((std::vector<int>{px[0], px[1], px[2], px[3]}), (std::vector<int>{255, 0, 0, 255}));
    // Index 16 is the first pixel of the second row: 4 pixels of 4 bytes come before it. PNG
    // stores straight alpha, so blue may be rounded on the way out and back, while alpha must
    // return exactly.
    EXPECT_NEAR(px[4 * 4 + 2], 128, 1);
    EXPECT_EQ(px[4 * 4 + 3], 128);
}

TEST_F(FolderPhotoAlbumTest, ANameTakenGetsTheNextNumberAndOnePhotoAtATime) {
    stage::FolderPhotoAlbum album(m_root, stage::FolderPhotoAlbum::Answer::AtFirstPoll);
    // The unnamed stream closes at the end of this statement, so the file is complete on disk
    // before the album looks for a free name.
    std::ofstream(m_root / "shot.png") << "someone else's";
    ASSERT_TRUE(album.keep(photo("shot.png")));
    EXPECT_FALSE(album.keep(photo("shot.png"))) << "the first is not told yet";
    // Answered at the first poll, whatever the worker's speed.
    const auto first = album.poll();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->message, (m_root / "shot (2).png").string());
    // Polling the first result made room for another photo. Now both "shot.png" and "shot (2).png"
    // are taken, which leads to number 3.
    ASSERT_TRUE(album.keep(photo("shot.png")));
    EXPECT_EQ(answer(album).message, (m_root / "shot (3).png").string());
    std::ifstream kept(m_root / "shot.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone else's");
}

// In all three cases keep() still returns true; the failure is told by poll() with kept false.
TEST_F(FolderPhotoAlbumTest, AFolderThatCannotBeMadeOrWrittenIsSaidAndLeavesNothing) {
    // A file where the folder should be.
    std::ofstream(m_root / "blocked") << "x";
    stage::FolderPhotoAlbum blocked(m_root / "blocked" / "Pictures");
    ASSERT_TRUE(blocked.keep(photo("a.png")));
    const stage::PhotoResult a = answer(blocked);
    EXPECT_FALSE(a.kept);
    EXPECT_NE(a.message.find("blocked"), std::string::npos) << a.message;
    EXPECT_FALSE(blocked.poll());

    // A photo without its pixels.
    stage::FolderPhotoAlbum album(m_root / "ok");
    stage::Photo broken = photo("b.png");
    // A 4 x 2 photo needs 32 bytes, so 3 cannot fill even one pixel.
    broken.rgba.resize(3);
    ASSERT_TRUE(album.keep(std::move(broken)));
    EXPECT_FALSE(answer(album).kept);
    EXPECT_FALSE(fs::exists(m_root / "ok" / "b.png"));

    // A folder the album may not write into (root may write anywhere, so only checked as a user).
    if (::geteuid() != 0) {
        fs::create_directories(m_root / "locked");
        // Read and enter without write: the album cannot create a file here, yet is_empty() below
        // can still list the folder.
        fs::permissions(m_root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        stage::FolderPhotoAlbum locked(m_root / "locked");
        ASSERT_TRUE(locked.keep(photo("c.png")));
        EXPECT_FALSE(answer(locked).kept);
        EXPECT_TRUE(fs::is_empty(m_root / "locked"));
        fs::permissions(m_root / "locked", fs::perms::owner_all);
    }
}

TEST(PicturesFolder, XdgPicturesThenHomeThenTheCurrentFolder) {
    struct Case {
        const char* userDirs;
        const char* home;
        const char* folder;
    };
    // The cases cover a line for another folder, a comment, leading spaces, and $HOME with and
    // without a tail. A relative place falls back to home, and with an empty home "$HOME/Pictures"
    // gives "." and not "/Pictures". The slash in "/home/ann/" counts, since fs::path compares it
    // as different from "/home/ann".
    const Case cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ann",
         "/home/ann/Bilder"},
        {"# written by xdg-user-dirs-update\n  XDG_PICTURES_DIR=\"/data/photos\"\n", "/home/ann",
         "/data/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/ann", "/home/ann/"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/ann", "/home/ann"},
        {"XDG_PICTURES_DIR=\"relative/place\"\n", "/home/ann", "/home/ann"},
        {"", "/home/ann", "/home/ann"},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "", "."},
        {"", "", "."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stage::picturesFolderFrom(c.userDirs, c.home), fs::path(c.folder))
            << c.userDirs << " | " << c.home;
}

} // namespace
