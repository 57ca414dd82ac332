/*
 * Checks which asset names are found in a folder, how whole files are read and where user data
 * goes. The fixture builds a small folder tree for each test, points m_files at its assets folder
 * and removes the tree afterwards. The data folder tests change environment variables instead: one
 * restores them itself, the other works in a child process that returns its results as lines of
 * text, which the parent must read in the order they were written.
 */
#include "engine/platform/file_utils.h"

#include "engine/base/event_log.h"
#include "engine/support/settings_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using stage::FileUtils;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        m_root = fs::temp_directory_path() / ("file_utils_test-" + std::to_string(::getpid()));
        fs::create_directories(m_root / "assets" / "fonts");
        write(m_root / "assets" / "main_ch 1.png", "picture");
        write(m_root / "assets" / "fonts" / "Marker Felt.ttf", "font");
        // Lies beside the assets folder, so it exists and only the check of the name can keep it
        // from being found.
        write(m_root / "outside.txt", "secret");
        m_files.setAssetFolder((m_root / "assets").string());
    }
    void TearDown() override { fs::remove_all(m_root); }

    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be read right away.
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
    // A folder exists under this name, but only files count as assets.
    EXPECT_FALSE(m_files.assetExists("fonts"));
    EXPECT_FALSE(m_files.assetExists(""));
}

TEST_F(FileUtilsTest, RefusesNamesThatLeaveTheFolder) {
    EXPECT_FALSE(m_files.assetExists("../outside.txt"));
    // Goes down one level and up two, ending beside the assets folder although it starts inside
    // it.
    EXPECT_FALSE(m_files.assetExists("fonts/../../outside.txt"));
    EXPECT_FALSE(m_files.assetExists((m_root / "outside.txt").string()));
    EXPECT_FALSE(m_files.readAsset("../outside.txt").has_value());
    // A name that merely contains dots is fine.
    EXPECT_TRUE(FileUtils::isSafeAssetName("..hidden..png"));
    EXPECT_TRUE(FileUtils::isSafeAssetName("a/..b"));
    // Two dots are refused when they are a whole path component, be it the only one or the last.
    EXPECT_FALSE(FileUtils::isSafeAssetName(".."));
    EXPECT_FALSE(FileUtils::isSafeAssetName("a/.."));
}

TEST_F(FileUtilsTest, ReadsWholeFiles) {
    auto bytes = m_files.readAsset("fonts/Marker Felt.ttf");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "font");

    // 204800 bytes with a different last one, to show that a larger file arrives complete and in
    // order.
    std::string big(200 * 1024, 'x');
    big.back() = 'y';
    write(m_root / "assets" / "big.bin", big);
    auto large = m_files.readAsset("big.bin");
    ASSERT_TRUE(large.has_value());
    EXPECT_EQ(std::string(large->begin(), large->end()), big);

    // A missing file and a folder both give no value, which keeps them apart from an empty file.
    EXPECT_FALSE(FileUtils::readFile((m_root / "missing").string()).has_value());
    EXPECT_FALSE(FileUtils::readFile(m_root.string()).has_value());
}

TEST(FileUtilsDataFolder, FollowsXdgThenHome) {
    // getenv returns null for an unset variable, which a std::string must not be built from. The
    // copy also keeps the value through the setenv calls below.
    std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    ::setenv("HOME", "/home/player", 1);
    // With both variables set, XDG_DATA_HOME wins.
    EXPECT_EQ(FileUtils::dataFolder(), "/xdg/data/quillmere");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(FileUtils::dataFolder(), "/home/player/.local/share/quillmere");
    savedXdg.empty() ? ::unsetenv("XDG_DATA_HOME") : ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    ::setenv("HOME", savedHome.c_str(), 1);
}

TEST(FileUtilsDataFolder, WithoutHomeItTakesTheUsersHomeOrSaysWhereTheDataGoes) {
    // In a child, which may change its user and environment freely.
    const std::string said = stage::test::inChild([] {
        ::unsetenv("XDG_DATA_HOME");
        ::setenv("HOME", "relative/home", 1);
        std::string out = FileUtils::dataFolder() + "\n";
        ::unsetenv("HOME");
        out += FileUtils::dataFolder() + "\n";
        const passwd* user = ::getpwuid(::getuid());
        // The user's home as the system knows it, for the parent to compare with the two lines
        // above.
        out += (user ? std::string(user->pw_dir) : "none") + "\n";
        // A user the password database does not know (only root can become one).
        if (::geteuid() == 0 && ::setuid(54321) == 0) {
            // Emptied first, so the messages collected below come from the next call alone.
            stage::EventLog::shared().reset();
            out += FileUtils::dataFolder() + "\n";
            for (const stage::Event& event : stage::EventLog::shared().events())
                if (event.kind == "log")
                    out += event.field("text")->text() + "\n";
        }
        // Results go back as text because a failed expectation in the child would not count in the
        // parent's test.
        return out;
    });
    std::istringstream lines(said);
    std::string relative, unset, home;
    std::getline(lines, relative);
    std::getline(lines, unset);
    std::getline(lines, home);
    ASSERT_NE(home, "none");
    EXPECT_EQ(relative, home + "/.local/share/quillmere") << "a relative HOME is no home";
    EXPECT_EQ(unset, home + "/.local/share/quillmere");
    std::string stranger, line;
    // These lines exist only if the child could change its user, so without root the test ends
    // here.
    if (std::getline(lines, stranger)) {
        // The child inherits the working folder, so the parent can work out the same path.
        const std::string here = std::filesystem::current_path().string() + "/quillmere-data";
        EXPECT_EQ(stranger, here);
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_NE(line.find("no home folder"), std::string::npos) << line;
        EXPECT_NE(line.find("user data goes to " + here), std::string::npos) << line;
    }
}

} // namespace
