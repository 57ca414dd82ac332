/*
 * Checks the swap of the shared audio: a RecordingAudio serves at first, an installed object
 * replaces it, and null brings the same built-in one back.
 */
#include "engine/platform/audio.h"
#include "engine/platform/recording_audio.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

TEST(AudioShared, InstalledAudioServesUntilRemoved) {
    Audio& builtIn = Audio::shared();
    EXPECT_NE(dynamic_cast<RecordingAudio*>(&builtIn), nullptr);

    RecordingAudio mine;
    Audio::setShared(&mine);
    EXPECT_EQ(&Audio::shared(), &mine);

    Audio::setShared(nullptr);
    EXPECT_EQ(&Audio::shared(), &builtIn);
}

} // namespace
} // namespace stage
