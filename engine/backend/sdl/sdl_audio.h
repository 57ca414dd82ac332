#pragma once

#include "engine/platform/audio.h"
#include "engine/platform/audio_events.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace stage {

class EventLog;

// The audio player on SDL_mixer: one music stream and effects on mixing channels (32, more on demand).
// Works with SDL_AUDIODRIVER=dummy, where everything plays silently at the right pace. Logs the same
// `sound`, `music` and volume events as the recording audio, so an event log reads alike on every
// backend; a file that is missing or does not decode stays silent and is reported once.
class SdlAudio final : public Audio {
public:
    // Maps a content name to a path on disk; nullopt means the file is missing.
    using PathResolver = std::function<std::optional<std::string>(const std::string& name)>;

    // Null (with `error` set) when no audio device can be opened. By default names are looked up
    // among the assets and events go to the shared log.
    static std::unique_ptr<SdlAudio> create(PathResolver resolve = {}, EventLog* log = nullptr,
                                            std::string* error = nullptr);
    ~SdlAudio() override;

    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return m_musicVolume; }

    // NOTE: SDL_mixer cannot change pitch; every effect plays at its recorded pitch.
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return m_effectsVolume; }

    bool canDecode(const std::string& file) override;
    void contentArrived() override;

    // Whether the effect with this id still sounds (paused counts).
    bool isEffectPlaying(unsigned id) const;
    bool isEffectPaused(unsigned id) const;
    bool isMusicPlaying() const;
    bool isMusicPaused() const;
    int channelCount() const;

private:
    struct State;
    SdlAudio(std::unique_ptr<State> state, PathResolver resolve, EventLog* log);

    int channelOf(unsigned id) const;
    void applyVolume(int channel);

    std::unique_ptr<State> m_state;
    PathResolver m_resolve;
    AudioEvents m_events;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    unsigned m_nextId = 1;
    // The music asked for while its file was still on its way, and whether the music was paused since.
    std::string m_awaitedMusic;
    bool m_awaitedLoop = false;
    bool m_awaitedPaused = false;
};

} // namespace stage
