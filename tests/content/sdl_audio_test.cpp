// Every sound of the manifest decodes through the audio player the game plays it with.

#include "content/content_files.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/base/event_log.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace content_test;

namespace {

TEST(ContentSdlAudio, EverySoundDecodesAndTheMusicStreams) {
    // Silent but real: the dummy driver runs the mixer without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    stage::EventLog events;
    std::string error;
    auto audio = stage::SdlAudio::create(
        [](const std::string& name) -> std::optional<std::string> {
            // Exact names only, as the game's asset lookup has them.
            if (std::filesystem::is_regular_file(asset(name)))
                return asset(name).string();
            return std::nullopt;
        },
        &events, &error);
    ASSERT_TRUE(audio) << error;
    int sounds = 0;
    for (const auto& n : manifestNames()) {
        if (endsWith(n, ".mp3")) {
            ++sounds;
            EXPECT_TRUE(audio->canDecode(n)) << n;
        }
    }
    EXPECT_GT(sounds, 20);
    audio->playMusic("BGSound.mp3", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic();
}

} // namespace
