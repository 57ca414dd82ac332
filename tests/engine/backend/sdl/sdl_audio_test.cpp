/*
 * Runs SdlAudio on SDL's dummy audio driver with sound files from the test data, and checks
 * effects, music, missing files and content that arrives late. The fixture builds a player whose
 * resolver turns a sound's name into a path and whose EventLog records what was asked of it, so a
 * test can assert both the player's state and the logged events. Playback goes on in real time, so
 * tests that need a sound to end poll for it. The last test builds its own player, because its
 * resolver has to change its answers midway.
 */
#include "engine/backend/sdl/sdl_audio.h"

#include "engine/base/event_log.h"
#include "engine/platform/file_utils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace stage {
namespace {

const std::string kAudio = std::string(QUILLMERE_TEST_DATA) + "/audio/";

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Silent but real: the dummy driver consumes samples at the device's pace.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        audio = SdlAudio::create(
            [](const std::string& name) -> std::optional<std::string> {
                // The broken file resolves like the good one, so its failure comes from decoding;
                // any other name has no path and counts as missing.
                if (name == "beep.mp3" || name == "broken.mp3")
                    return kAudio + name;
                return std::nullopt;
            },
            &events, &error);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null player.
        ASSERT_TRUE(audio) << error;
    }

    // Polls every 10 ms for at most 300 rounds, about 3 seconds, and returns either way. A timeout
    // is not reported, so the caller must assert its condition again afterwards.
    static void waitUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 300 && !done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    // Declared before the player, which holds a pointer to it: members are destroyed in reverse
    // order, so the log outlives the player.
    EventLog events;
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, EffectsGetIdsAndStopOneAtATime) {
    // Both effects loop, so neither can end by itself before the checks below.
    const unsigned a = audio->playEffect("beep.mp3", true, 1.0f, -1.0f, 1.0f);
    const unsigned b = audio->playEffect("beep.mp3", true, 1.0f, 0.5f, 0.3f);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio->isEffectPlaying(a));
    audio->stopEffect(a);
    EXPECT_FALSE(audio->isEffectPlaying(a));
    EXPECT_TRUE(audio->isEffectPlaying(b));
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(b));
    EXPECT_TRUE(events.find("sound", {"beep.mp3", "true", std::to_string(a)}));
    EXPECT_TRUE(events.find("stop-sound", {std::to_string(a)}));
    EXPECT_TRUE(events.find("stop-all-sounds", {}));
}

TEST_F(SdlAudioTest, OneShotEffectsEndByThemselves) {
    const unsigned id = audio->playEffect("beep.mp3", false, 1.0f, 0.0f, 1.0f);
    ASSERT_TRUE(audio->isEffectPlaying(id));
    waitUntil([&] { return !audio->isEffectPlaying(id); });
    EXPECT_FALSE(audio->isEffectPlaying(id));
    // A stale id stops nothing, even when its channel was reused.
    const unsigned next = audio->playEffect("beep.mp3", true, 1.0f, 0.0f, 1.0f);
    audio->stopEffect(id);
    EXPECT_TRUE(audio->isEffectPlaying(next));
}

TEST_F(SdlAudioTest, OverlappingEffectsAreNotCutOff) {
    std::vector<unsigned> ids;
    // None of these looping effects ends, so 40 of them need 40 channels at once and cannot share
    // ones that fell free.
    for (int i = 0; i < 40; ++i)
        ids.push_back(audio->playEffect("beep.mp3", true, 1.0f, 0.0f, 1.0f));
    EXPECT_GE(audio->channelCount(), 40);
    for (unsigned id : ids)
        EXPECT_TRUE(audio->isEffectPlaying(id)) << id;
}

TEST_F(SdlAudioTest, PauseAndResumeAllEffects) {
    const unsigned id = audio->playEffect("beep.mp3", true, 1.0f, 0.0f, 1.0f);
    audio->pauseAllEffects();
    EXPECT_TRUE(audio->isEffectPaused(id));
    // A paused effect still counts as playing: it keeps its id and can be resumed.
    EXPECT_TRUE(audio->isEffectPlaying(id));
    audio->resumeAllEffects();
    EXPECT_FALSE(audio->isEffectPaused(id));
}

TEST_F(SdlAudioTest, MusicPlaysPausesResumesAndStops) {
    audio->playMusic("beep.mp3", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    EXPECT_TRUE(audio->isMusicPaused());
    audio->resumeMusic();
    EXPECT_FALSE(audio->isMusicPaused());
    audio->setMusicVolume(1.5f);
    // 1.5 is clamped to 1, and the log below gets the clamped value, not the one asked for.
    EXPECT_FLOAT_EQ(audio->musicVolume(), 1.0f);
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_TRUE(events.find("music", {"beep.mp3", "true"}));
    EXPECT_TRUE(events.find("music-volume", {"1"}));

    // Played once, the track ends by itself.
    audio->playMusic("beep.mp3", false);
    waitUntil([&] { return !audio->isMusicPlaying(); });
    EXPECT_FALSE(audio->isMusicPlaying());
}

TEST_F(SdlAudioTest, MissingAndBrokenFilesStaySilentAndAreReportedOnce) {
    EXPECT_EQ(audio->playEffect("gone.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(audio->playEffect("gone.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(audio->playEffect("broken.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
    audio->playMusic("gone.mp3", true);
    EXPECT_FALSE(audio->isMusicPlaying());
    // Four requests failed, three for gone.mp3 and one for broken.mp3, but each name is logged
    // once, with music and effects counted together.
    EXPECT_EQ(events.count("missing-file"), 2u);
    EXPECT_TRUE(audio->canDecode("beep.mp3"));
    EXPECT_FALSE(audio->canDecode("broken.mp3"));
    EXPECT_FALSE(audio->canDecode("gone.mp3"));
}

// Content still on its way (a browser page's later data parts): a sound not there yet is no fault and is
// looked for again; the music asked for starts once it is in, paused if the music was paused meanwhile.
TEST_F(SdlAudioTest, SoundsOfContentStillComingWaitForIt) {
    bool arrived = false;
    std::string error;
    EventLog log;
    auto late = SdlAudio::create(
        [&arrived](const std::string& name) -> std::optional<std::string> {
            // Reads the flag by reference, so the test decides when files turn up; never.mp3 stays
            // unresolved even then.
            if (arrived && name != "never.mp3")
                return kAudio + "beep.mp3";
            return std::nullopt;
        },
        &log, &error);
    ASSERT_TRUE(late) << error;
    FileUtils& files = FileUtils::shared();
    for (const bool pausedMeanwhile : {false, true}) {
        SCOPED_TRACE(pausedMeanwhile ? "paused meanwhile" : "playing");
        // The second round takes a new name, since the first round's effect has been played by
        // then and no longer stands for a sound not seen yet.
        const std::string effect = pausedMeanwhile ? "second.mp3" : "first.mp3";
        arrived = false;
        files.setContentParts(1, 2);
        late->playMusic("music.mp3", true);
        EXPECT_EQ(late->playEffect(effect, false, 1.0f, 0.0f, 1.0f), 0u);
        if (pausedMeanwhile)
            late->pauseMusic();
        // A notice that brings nothing new must leave the music waiting, or the second notice
        // below would have nothing to start.
        late->contentArrived();
        EXPECT_FALSE(late->isMusicPlaying());

        arrived = true;
        files.setContentParts(2, 2);
        late->contentArrived();
        EXPECT_TRUE(late->isMusicPlaying());
        EXPECT_EQ(late->isMusicPaused(), pausedMeanwhile);
        EXPECT_NE(late->playEffect(effect, false, 1.0f, 0.0f, 1.0f), 0u);
        EXPECT_EQ(log.count("missing-file"), 0u);
        // Without this the music would still be playing when the second round expects silence.
        late->stopMusic();
    }
    // Once everything is in, a file that is not there is missing, and music stopped before is not
    // started by a later arrival.
    late->playMusic("never.mp3", true);
    EXPECT_EQ(log.count("missing-file"), 1u);
    arrived = false;
    files.setContentParts(1, 2);
    late->playMusic("music.mp3", true);
    // Has to cancel the waiting request too, not just music that already plays.
    late->stopMusic();
    arrived = true;
    files.setContentParts(2, 2);
    late->contentArrived();
    EXPECT_FALSE(late->isMusicPlaying());
}

} // namespace
} // namespace stage
