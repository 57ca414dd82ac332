#pragma once

#include <string>

namespace stage {

class EventLog;

// The events every audio backend logs for what the game asks of it, so an event log reads alike
// whichever backend plays: `music`, `music-volume`, `sound`, `stop-sound`, `stop-all-sounds`,
// `effects-volume`, and `missing-file` once per sound that cannot be played.
class AudioEvents {
public:
    // Null: the shared event log.
    explicit AudioEvents(EventLog* log = nullptr) : m_log(log) {}

    void music(const std::string& file, bool loop);
    void musicVolume(float volume);
    void sound(const std::string& file, bool loop, unsigned id);
    void stopSound(unsigned id);
    void stopAllSounds();
    void effectsVolume(float volume);
    // `missing-file` and a debug line naming the reason, the first time only.
    void missing(const std::string& file, const char* reason);

private:
    EventLog& log();

    EventLog* m_log;
};

} // namespace stage
