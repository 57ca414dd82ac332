/*
 * Checks an audio object that logs what it is asked to play: effects get ids, looping effects and
 * the current music are kept as state, and volumes and missing files are logged. The fixture gives
 * it an event log and a folder of small files, so each test starts from an empty log. By default a
 * file only has to exist; the last test also uses an object that wants files it can decode.
 */
#include "engine/platform/recording_audio.h"

#include "engine/base/event_log.h"
#include "engine/platform/file_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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
        // The literal is split because \x takes as many hex digits as follow, and the f of "frame"
        // is one.
        std::ofstream(m_folder / "Tap Button SFX.mp3", std::ios::binary) << "\xFF\xFB\x90\x44"
                                                                            "frame";
        std::ofstream(m_folder / "fake.mp3", std::ios::binary) << "<html>";
        m_files.setAssetFolder(m_folder.string());
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
    stage::FileUtils m_files;
    EventLog m_log;
    // Declared last, since it is given the addresses of the two members above, and so is destroyed
    // before them.
    RecordingAudio m_audio{&m_log, &m_files};
};

TEST_F(RecordingAudioTest, EffectsAreLoggedWithIdsAndLoopsKeepPlaying) {
    unsigned tap = m_audio.playEffect("Tap Button SFX.mp3", false, 1.0f, 0.0f, 1.0f);
    unsigned loop = m_audio.playEffect("Tap Button SFX.mp3", true, 1.0f, 0.0f, 1.0f);
    EXPECT_NE(tap, 0u);
    EXPECT_NE(loop, tap);
    EXPECT_TRUE(m_log.find("sound", {"Tap Button SFX.mp3", "false", std::to_string(tap)}));
    EXPECT_TRUE(m_log.find("sound", {"Tap Button SFX.mp3", "true", std::to_string(loop)}));
    // Only the looping effect is listed; the one-off has an id and a log entry but is not kept.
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
    // The one-off and the two loops; stopping does not lower the count.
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
    // Volumes are capped at 1, and the capped value is what is logged.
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
    // Four plays failed, but "verry good.mp3" failed twice and is reported once, which leaves
    // three.
    EXPECT_EQ(m_log.count("missing-file"), 3u);
    EXPECT_TRUE(m_log.find("missing-file", {"verry good.mp3"}));
    EXPECT_TRUE(m_log.find("missing-file", {"Missing.mp3"}));
}

TEST_F(RecordingAudioTest, DecodingChecksTheHeaderOfEachFileOnce) {
    // A real MP3 (MPEG 2 layer III frames of 104 bytes), the same cut short in its first frame, one
    // whose first frame leads nowhere, and the stand-ins of the other tests.
    const auto beep = stage::FileUtils::readFile(std::string(QUILLMERE_TEST_DATA) + "/audio/beep.mp3");
    ASSERT_TRUE(beep);
    auto write = [&](const char* name, std::vector<std::uint8_t> bytes) {
        std::ofstream(m_folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    write("beep.mp3", *beep);
    write("cut.mp3", std::vector<std::uint8_t>(beep->begin(), beep->begin() + 60));
    std::vector<std::uint8_t> garbled = *beep;
    // Leaves the first frame whole and overwrites the rest, so no second frame follows where its
    // length points.
    std::fill(garbled.begin() + 104, garbled.end(), 0x55);
    write("garbled.mp3", garbled);

    // Shares the log and folder with m_audio but counts its own ids, hence id 1 below.
    RecordingAudio decoding{&m_log, &m_files, RecordingAudio::SoundCheck::Decodes};
    EXPECT_EQ(decoding.playEffect("beep.mp3", false, 1.0f, 0.0f, 1.0f), 1u);
    for (const char* name : {"cut.mp3", "garbled.mp3", "BGSound.mp3", "fake.mp3", "none.mp3"}) {
        EXPECT_EQ(decoding.playEffect(name, false, 1.0f, 0.0f, 1.0f), 0u) << name;
        EXPECT_TRUE(m_log.find("missing-file", {name})) << name;
        // m_audio plays on existence alone, yet canDecode still looks at the contents.
        EXPECT_FALSE(m_audio.canDecode(name)) << name;
    }
    EXPECT_TRUE(m_audio.canDecode("beep.mp3"));
    // Read once: a file mended later stays as it was found.
    write("cut.mp3", *beep);
    // The first verdict on cut.mp3 is kept although the file now holds the whole sound, and the
    // name is not reported again: the count stays at five.
    EXPECT_EQ(decoding.playEffect("cut.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(m_log.count("missing-file"), 5u);
    // Only existence counts where stand-ins are used.
    EXPECT_NE(m_audio.playEffect("BGSound.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
}

} // namespace
