#include "engine/platform/recording_audio.h"

#include "engine/base/event_log.h"
#include "engine/platform/file_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using stage::EventLog;
using stage::RecordingAudio;

class RecordingAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("recording_audio_test-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        std::ofstream(m_folder / "BGSound.mp3", std::ios::binary) << "ID3\x03rest";
        std::ofstream(m_folder / "Tap Button SFX.mp3", std::ios::binary) << "\xFF\xFB\x90\x44"
                                                                            "frame";
        std::ofstream(m_folder / "fake.mp3", std::ios::binary) << "<html>";
        m_files.setAssetFolder(m_folder.string());
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
    stage::FileUtils m_files;
    EventLog m_log;
    RecordingAudio m_audio{&m_log, &m_files};
};

TEST_F(RecordingAudioTest, EffectsAreLoggedWithIdsAndLoopsKeepPlaying) {
    unsigned tap = m_audio.playEffect("Tap Button SFX.mp3", false, 1.0f, 0.0f, 1.0f);
    unsigned loop = m_audio.playEffect("Tap Button SFX.mp3", true, 1.0f, 0.0f, 1.0f);
    EXPECT_NE(tap, 0u);
    EXPECT_NE(loop, tap);
    EXPECT_TRUE(m_log.find("sound", {"Tap Button SFX.mp3", "false", std::to_string(tap)}));
    EXPECT_TRUE(m_log.find("sound", {"Tap Button SFX.mp3", "true", std::to_string(loop)}));
    ASSERT_EQ(m_audio.playingEffects().size(), 1u);
    EXPECT_EQ(m_audio.playingEffects().begin()->first, loop);

    m_audio.pauseAllEffects();
    EXPECT_TRUE(m_audio.playingEffects().at(loop).paused);
    m_audio.resumeAllEffects();
    EXPECT_FALSE(m_audio.playingEffects().at(loop).paused);

    m_audio.stopEffect(loop);
    EXPECT_TRUE(m_audio.playingEffects().empty());
    EXPECT_TRUE(m_log.find("stop-sound", {std::to_string(loop)}));
    m_audio.playEffect("Tap Button SFX.mp3", true, 1.0f, 0.0f, 1.0f);
    m_audio.stopAllEffects();
    EXPECT_TRUE(m_audio.playingEffects().empty());
    EXPECT_TRUE(m_log.find("stop-all-sounds"));
    EXPECT_EQ(m_audio.effectsPlayed(), 3u);
}

TEST_F(RecordingAudioTest, MusicAndVolumesAreKeptAndLogged) {
    m_audio.playMusic("BGSound.mp3", true);
    EXPECT_EQ(m_audio.musicFile(), "BGSound.mp3");
    EXPECT_TRUE(m_audio.musicLoops());
    EXPECT_EQ(m_log.events().back().toJson(), R"({"t":0,"kind":"music","file":"BGSound.mp3","loop":true})");
    m_audio.pauseMusic();
    EXPECT_TRUE(m_audio.musicPaused());
    m_audio.resumeMusic();
    EXPECT_FALSE(m_audio.musicPaused());

    m_audio.setMusicVolume(0.25f);
    m_audio.setEffectsVolume(1.5f);
    EXPECT_EQ(m_audio.musicVolume(), 0.25f);
    EXPECT_EQ(m_audio.effectsVolume(), 1.0f);
    EXPECT_TRUE(m_log.find("music-volume", {"0.25"}));
    EXPECT_TRUE(m_log.find("effects-volume", {"1"}));

    m_audio.stopMusic();
    EXPECT_TRUE(m_audio.musicFile().empty());
}

TEST_F(RecordingAudioTest, MissingFilesAreSilentAndReportedOnce) {
    m_audio.playMusic("BGSound.mp3", true);
    EXPECT_EQ(m_audio.playEffect("verry good.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(m_audio.playEffect("verry good.mp3", true, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(m_audio.playEffect("tap button sfx.mp3", false, 1.0f, 0.0f, 1.0f), 0u); // names are exact
    m_audio.playMusic("Missing.mp3", true);
    EXPECT_TRUE(m_audio.musicFile().empty()); // the old track stopped all the same
    EXPECT_TRUE(m_audio.playingEffects().empty());
    EXPECT_FALSE(m_log.find("sound"));
    EXPECT_EQ(m_log.count("missing-file"), 3u);
    EXPECT_TRUE(m_log.find("missing-file", {"verry good.mp3"}));
    EXPECT_TRUE(m_log.find("missing-file", {"Missing.mp3"}));
}

TEST_F(RecordingAudioTest, CanDecodeChecksTheFileStart) {
    EXPECT_TRUE(m_audio.canDecode("BGSound.mp3"));
    EXPECT_TRUE(m_audio.canDecode("Tap Button SFX.mp3"));
    EXPECT_FALSE(m_audio.canDecode("fake.mp3"));
    EXPECT_FALSE(m_audio.canDecode("none.mp3"));
}

} // namespace
