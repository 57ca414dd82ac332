#pragma once

#include "engine/platform/audio.h"
#include "engine/platform/audio_events.h"

#include <map>
#include <string>

namespace stage {

class EventLog;
class FileUtils;

// The audio of tests and headless runs: plays nothing, logs what the game asks for (`sound`,
// `stop-sound`, `stop-all-sounds`, `music`, `music-volume`, `effects-volume`) and keeps what would be
// playing. A file that is not among the assets stays silent and is reported once (`missing-file`);
// so is, when the sounds are decoded, a file whose start no decoder would take (each file is read once).
// One-shot effects end at once; looping effects play until stopped.
class RecordingAudio : public Audio {
public:
    struct Effect {
        std::string file;
        bool loop = false;
        bool paused = false;
    };

    enum class SoundCheck {
        // A sound is there when its file is (tests with stand-in files).
        Exists,
        // Its header must also decode, as the window run's decoders need (headless runs).
        Decodes,
    };

    explicit RecordingAudio(EventLog* log = nullptr, const FileUtils* files = nullptr,
                            SoundCheck check = SoundCheck::Exists);

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return m_musicVolume; }

    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return m_effectsVolume; }

    // True for an existing asset whose header decodes as an MP3, WAV or Ogg file.
    bool canDecode(const std::string& file) override;
    void contentArrived() override;

    // Empty when no music plays.
    const std::string& musicFile() const { return m_musicFile; }
    // The music asked for whose file has not come in yet; empty when none.
    const std::string& awaitedMusic() const { return m_awaitedMusic; }
    bool musicLoops() const { return m_musicLoop; }
    bool musicPaused() const { return m_musicPaused; }
    // Looping effects by id, until stopped.
    const std::map<unsigned, Effect>& playingEffects() const { return m_effects; }
    unsigned effectsPlayed() const { return m_effectsPlayed; }

private:
    bool exists(const std::string& file);
    const FileUtils& files() const;

    AudioEvents m_events;
    const FileUtils* m_files;
    SoundCheck m_check;
    // Decodes mode: what each file's header said, so a file is read once.
    std::map<std::string, bool, std::less<>> m_playable;
    std::string m_musicFile;
    std::string m_awaitedMusic;
    bool m_musicLoop = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    std::map<unsigned, Effect> m_effects;
    unsigned m_nextId = 1;
    unsigned m_effectsPlayed = 0;
};

} // namespace stage
