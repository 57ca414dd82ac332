/*
 * Chooses the player behind Audio::shared(): the installed pointer if set, else a recording player
 * constructed on first need.
 */
#include "engine/platform/audio.h"

#include "engine/platform/recording_audio.h"

namespace stage {

namespace {

Audio* g_shared = nullptr;

} // namespace

Audio& Audio::shared() {
    if (g_shared)
        return *g_shared;
    static RecordingAudio builtIn;
    return builtIn;
}

void Audio::setShared(Audio* audio) {
    g_shared = audio;
}

} // namespace stage
