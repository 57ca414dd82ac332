/*
 * Checks asset lookup, whole-file reads and the choice of the data folder. The fixture builds a
 * temporary asset folder with one file just outside it, so that a name that escapes would find
 * something real; the data folder test changes the environment and puts it back.
 */
#include "engine/platform/file_utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using stage::FileUtils;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        m_root = fs::temp_directory_path() / ("file_utils_test-" + std::to_string(::getpid()));
        fs::create_directories(m_root / "assets" / "fonts");
        write(m_root / "assets" / "main_ch 1.png", "picture");
        write(m_root / "assets" / "fonts" / "Marker Felt.ttf", "font");
        write(m_root / "outside.txt", "secret");
        m_files.setAssetFolder((m_root / "assets").string());
    }
    void TearDown() override { fs::remove_all(m_root); }

    static void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

    fs::path m_root;
    FileUtils m_files;
};

TEST_F(FileUtilsTest, FindsAssetsByTheirExactName) {
    EXPECT_TRUE(m_files.assetExists("main_ch 1.png"));
    EXPECT_TRUE(m_files.assetExists("fonts/Marker Felt.ttf"));
    EXPECT_FALSE(m_files.assetExists("Main_ch 1.png"));
    EXPECT_FALSE(m_files.assetExists("main_ch1.png"));
    EXPECT_FALSE(m_files.assetExists("main_ch 1.png "));
    // A folder is not an asset, even when it exists.
    EXPECT_FALSE(m_files.assetExists("fonts"));
    EXPECT_FALSE(m_files.assetExists(""));
}

TEST_F(FileUtilsTest, RefusesNamesThatLeaveTheFolder) {
    EXPECT_FALSE(m_files.assetExists("../outside.txt"));
    // This name starts inside the folder, so checking only its first part would let it through.
    EXPECT_FALSE(m_files.assetExists("fonts/../../outside.txt"));
    EXPECT_FALSE(m_files.assetExists((m_root / "outside.txt").string()));
    EXPECT_FALSE(m_files.readAsset("../outside.txt").has_value());
    // A name that merely contains dots is fine.
    EXPECT_TRUE(FileUtils::isSafeAssetName("..hidden..png"));
    // Only a part that is exactly ".." counts as a step up, not one that starts with it.
    EXPECT_TRUE(FileUtils::isSafeAssetName("a/..b"));
    EXPECT_FALSE(FileUtils::isSafeAssetName(".."));
    EXPECT_FALSE(FileUtils::isSafeAssetName("a/.."));
}

TEST_F(FileUtilsTest, ReadsWholeFiles) {
    auto bytes = m_files.readAsset("fonts/Marker Felt.ttf");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "font");

    // 204800 bytes with a different last one, so a read that stops early shows.
    std::string big(200 * 1024, 'x');
    big.back() = 'y';
    write(m_root / "assets" / "big.bin", big);
    auto large = m_files.readAsset("big.bin");
    ASSERT_TRUE(large.has_value());
    EXPECT_EQ(std::string(large->begin(), large->end()), big);

    EXPECT_FALSE(FileUtils::readFile((m_root / "missing").string()).has_value());
    // On Linux a folder can be opened for reading, so success in opening is not enough.
    EXPECT_FALSE(FileUtils::readFile(m_root.string()).has_value());
}

TEST(FileUtilsDataFolder, FollowsXdgThenHome) {
    // Copied into strings because setenv and unsetenv may invalidate what getenv returned. Both
    // are restored at the end, as the environment belongs to the whole process.
    std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(FileUtils::dataFolder(), "/xdg/data/quillmere");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(FileUtils::dataFolder(), "/home/player/.local/share/quillmere");
    savedXdg.empty() ? ::unsetenv("XDG_DATA_HOME") : ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    ::setenv("HOME", savedHome.c_str(), 1);
}

} // namespace
