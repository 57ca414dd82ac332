#pragma once

#include <string>

namespace stage {

// The simple audio player: one music track and any number of effects.
class Audio {
public:
    virtual ~Audio() = default;

    // The audio the game plays through: the one installed last, or a built-in recording audio.
    static Audio& shared();
    // Not owned; null puts the built-in recording audio back.
    static void setShared(Audio* audio);

    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual float musicVolume() const = 0;

    // Returns an id for stopEffect; 0 when nothing could be played.
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;

    // Loads the file and reports whether it decodes (content checks use it).
    virtual bool canDecode(const std::string& file) = 0;

    // More of the content came in (FileUtils::setContentParts): music asked for while its file was
    // still on its way starts now, paused if the music was paused meanwhile. While content is still
    // coming, a sound that is not there yet is not reported missing and is looked for again next time.
    virtual void contentArrived() = 0;
};

} // namespace stage
