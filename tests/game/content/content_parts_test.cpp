// The content as the browser page brings it, part by part (content/page_parts.txt), on the game's real
// files: the loading screen and the title play on their own parts without missing a file, the loading
// screen waits on the part of the screen it leads to (saying which), and the title's music, whose file
// comes last, starts once it is in.
#include "game/support/launched_game.h"

#include "engine/base/event_log.h"
#include "engine/platform/content_parts.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string readText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The listed parts, then everything else of the manifest as the last part.
std::vector<std::vector<std::string>> pageParts() {
    std::vector<std::vector<std::string>> parts = stage::readContentParts(readText(QUILLMERE_PAGE_PARTS));
    std::set<std::string> listed;
    for (const auto& part : parts)
        listed.insert(part.begin(), part.end());
    std::vector<std::string> rest;
    // The manifest's "## " lines are its sections: read as parts, they hold every name.
    const auto sections = stage::readContentParts("## \n" + readText(QUILLMERE_CONTENT_MANIFEST));
    for (const auto& section : sections)
        for (const std::string& name : section)
            if (!listed.contains(name))
                rest.push_back(name);
    parts.push_back(rest);
    return parts;
}

class ContentPartsTest : public game::test::LaunchedGame {
protected:
    void beforeLaunch() override {
        m_parts = pageParts();
        m_folder = fs::temp_directory_path() / ("quillmere-parts-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        stage::FileUtils::shared().setAssetFolder(m_folder.string());
        stage::FileUtils::shared().setContentWaitListener([this](int part) { m_waits.push_back(part); });
        bringIn(1);
    }

    void TearDown() override {
        LaunchedGame::TearDown();
        fs::remove_all(m_folder);
    }

    // Parts up to `in` copied into the asset folder, then announced as the page does.
    void bringIn(int in) {
        for (int part = m_in; part < in; ++part)
            for (const std::string& name : m_parts.at(static_cast<std::size_t>(part)))
                fs::copy_file(fs::path(QUILLMERE_ASSETS) / name, m_folder / name,
                              fs::copy_options::overwrite_existing);
        m_in = in;
        stage::FileUtils::shared().setContentParts(in, static_cast<int>(m_parts.size()));
        stage::Audio::shared().contentArrived();
    }

    static std::string missing() {
        std::string names;
        for (const stage::Event& event : stage::EventLog::shared().events())
            if (event.kind == "missing-file")
                names += event.toJson() + " ";
        return names;
    }

    std::vector<std::vector<std::string>> m_parts;
    fs::path m_folder;
    int m_in = 0;
    std::vector<int> m_waits;
};

TEST_F(ContentPartsTest, PartsNameOnlyManifestFilesEachOnce) {
    ASSERT_EQ(m_parts.size(), 3u);
    std::set<std::string> seen;
    for (const auto& part : m_parts)
        for (const std::string& name : part) {
            EXPECT_TRUE(fs::is_regular_file(fs::path(QUILLMERE_ASSETS) / name)) << name;
            EXPECT_TRUE(seen.insert(name).second) << name << " is in two parts";
        }
}

TEST_F(ContentPartsTest, EachScreenWaitsForItsPartAndPlaysOnItWithoutAMissingFile) {
    // The logo runs on past its 3.1 s until the title's part is in.
    m_loop->wait(4.0);
    EXPECT_EQ(director().lastEnteredSceneName(), "LoadingScreen");
    EXPECT_EQ(m_waits, std::vector<int>({2}));
    bringIn(2);
    m_loop->frames(1);
    EXPECT_EQ(director().lastEnteredSceneName(), "Main_Screen");
    EXPECT_EQ(m_waits, std::vector<int>({2, 0}));
    // Its music is the last part's: asked for, not missing, not playing yet.
    EXPECT_EQ(m_audio.awaitedMusic(), "BGSound.mp3");
    EXPECT_EQ(m_audio.musicFile(), "");

    // Every control of the title: the poster's close, the sound button off and on, the more-games
    // icon, the privacy link, then play (burst and voice line) on to the loading screen.
    m_loop->wait(1.2);
    m_loop->tap({651.0f, 818.0f});
    m_loop->wait(1.3);
    m_loop->tap({566.0f, 326.0f});
    m_loop->wait(0.5);
    m_loop->tap({566.0f, 326.0f});
    m_loop->tap({80.0f, 640.0f});
    m_loop->tap({116.0f, 968.0f});
    m_loop->tap({563.0f, 517.0f});
    m_loop->wait(1.5);
    EXPECT_EQ(director().lastEnteredSceneName(), "LoadingScreen");
    m_loop->wait(4.0);
    // The salon is the last part's: still the logo.
    EXPECT_EQ(director().lastEnteredSceneName(), "LoadingScreen");
    EXPECT_EQ(m_waits, std::vector<int>({2, 0, 3}));
    EXPECT_EQ(missing(), "");

    bringIn(3);
    EXPECT_EQ(m_audio.musicFile(), "BGSound.mp3");
    m_loop->frames(1);
    EXPECT_EQ(director().lastEnteredSceneName(), "Level_screen");
    EXPECT_EQ(m_waits, std::vector<int>({2, 0, 3, 0}));
    EXPECT_EQ(missing(), "");
}

TEST_F(ContentPartsTest, ContentInBeforeTheLogoEndsChangesNothingOfItsTiming) {
    bringIn(3);
    m_loop->frames(185);
    EXPECT_EQ(director().lastEnteredSceneName(), "LoadingScreen");
    m_loop->frames(1);
    EXPECT_EQ(director().lastEnteredSceneName(), "Main_Screen");
    EXPECT_TRUE(m_waits.empty());
    EXPECT_EQ(m_audio.musicFile(), "BGSound.mp3");
}

} // namespace
