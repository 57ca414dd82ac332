/*
 * Turns audio requests into named records with their parameters. The target log is chosen at each
 * call: the one given at construction, which must outlive this object, or else the shared one.
 */
#include "engine/platform/audio_events.h"

#include "engine/base/event_log.h"
#include "engine/base/log.h"

namespace stage {

EventLog& AudioEvents::log() {
    return m_log ? *m_log : EventLog::shared();
}

void AudioEvents::music(const std::string& file, bool loop) {
    log().record("music", {{"file", file}, {"loop", loop}});
}

void AudioEvents::musicVolume(float volume) {
    log().record("music-volume", {{"volume", volume}});
}

void AudioEvents::sound(const std::string& file, bool loop, unsigned id) {
    log().record("sound", {{"file", file}, {"loop", loop}, {"id", id}});
}

void AudioEvents::stopSound(unsigned id) {
    log().record("stop-sound", {{"id", id}});
}

void AudioEvents::stopAllSounds() {
    log().record("stop-all-sounds");
}

void AudioEvents::effectsVolume(float volume) {
    log().record("effects-volume", {{"volume", volume}});
}

void AudioEvents::missing(const std::string& file, const char* reason) {
    // The result of recordMissingFile() decides whether the debug line is printed. The stage::
    // prefix is needed because plain log would find the member function.
    if (log().recordMissingFile(file))
        stage::log("audio", "cannot play \"%s\": %s", file.c_str(), reason);
}

} // namespace stage
