/*
 * Keeps in memory what the game's requests would leave playing, and logs them as events. playMusic
 * and playEffect both ask exists() first. While content is still coming in, music that cannot
 * start is parked in m_awaitedMusic, and contentArrived() replays the request later; an effect is
 * not parked but dropped with id 0.
 */
#include "engine/platform/recording_audio.h"

#include "engine/platform/file_utils.h"
#include "engine/platform/sound_header.h"

#include <algorithm>
#include <utility>

namespace stage {

RecordingAudio::RecordingAudio(EventLog* log, const FileUtils* files, SoundCheck check)
    : m_events(log), m_files(files), m_check(check) {}

const FileUtils& RecordingAudio::files() const {
    return m_files ? *m_files : FileUtils::shared();
}

bool RecordingAudio::exists(const std::string& file) {
    // Not there yet is not missing: it is looked for again next time.
    if (!files().allContentIn() && !files().assetExists(file))
        return false;
    if (m_check == SoundCheck::Exists) {
        if (files().assetExists(file))
            return true;
        m_events.missing(file, "no such file");
        return false;
    }
    // Verdicts stay for the life of the object, so the check for content still to come has to run
    // before this: a file stored as unplayable too early would stay silent after it arrived.
    if (auto it = m_playable.find(file); it != m_playable.end())
        return it->second;
    auto bytes = files().readAsset(file);
    const std::string problem = bytes ? soundHeaderProblem(*bytes) : "no such file";
    if (!problem.empty())
        m_events.missing(file, problem.c_str());
    m_playable.emplace(file, problem.empty());
    return problem.empty();
}

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    // A new track replaces the old one even when it cannot be played.
    m_musicFile.clear();
    m_awaitedMusic.clear();
    m_musicPaused = false;
    if (!exists(file)) {
        if (!files().allContentIn()) {
            m_awaitedMusic = file;
            m_musicLoop = loop;
        }
        return;
    }
    m_musicFile = file;
    m_musicLoop = loop;
    m_events.music(file, loop);
}

void RecordingAudio::stopMusic() {
    m_musicFile.clear();
    m_awaitedMusic.clear();
    m_musicPaused = false;
}

void RecordingAudio::pauseMusic() {
    // Awaited music can be paused too, and then starts paused when it comes in. With no track at
    // all the flag stays off.
    if (!m_musicFile.empty() || !m_awaitedMusic.empty())
        m_musicPaused = true;
}

void RecordingAudio::contentArrived() {
    // Once all the content is in, the request is replayed even if the file is absent, so that
    // exists() reports it missing.
    if (m_awaitedMusic.empty() || (!files().allContentIn() && !files().assetExists(m_awaitedMusic)))
        return;
    // playMusic clears m_awaitedMusic and the paused flag, and takes the name by reference, so
    // both are moved to locals first.
    const std::string file = std::move(m_awaitedMusic);
    const bool paused = m_musicPaused;
    playMusic(file, m_musicLoop);
    // Does nothing if the replay found no playable file, as no track is set then.
    if (paused)
        pauseMusic();
}

void RecordingAudio::resumeMusic() {
    m_musicPaused = false;
}

void RecordingAudio::setMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    m_events.musicVolume(m_musicVolume);
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (!exists(file))
        return 0;
    // Ids start at 1, which leaves 0 to mean that nothing was played.
    unsigned id = m_nextId++;
    ++m_effectsPlayed;
    // A one-shot gets an id and an event but no entry here, so pausing and resuming pass it by.
    if (loop)
        m_effects[id] = Effect{file, true, false};
    m_events.sound(file, loop, id);
    return id;
}

void RecordingAudio::stopEffect(unsigned id) {
    // An id that is unknown or already stopped erases nothing, yet the request is still logged.
    m_effects.erase(id);
    m_events.stopSound(id);
}

void RecordingAudio::stopAllEffects() {
    m_effects.clear();
    m_events.stopAllSounds();
}

void RecordingAudio::pauseAllEffects() {
    for (auto& [id, effect] : m_effects)
        effect.paused = true;
}

void RecordingAudio::resumeAllEffects() {
    for (auto& [id, effect] : m_effects)
        effect.paused = false;
}

void RecordingAudio::setEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    m_events.effectsVolume(m_effectsVolume);
}

bool RecordingAudio::canDecode(const std::string& file) {
    // Reads the file afresh, past m_playable and the event log, so merely asking reports nothing
    // as missing.
    auto bytes = files().readAsset(file);
    return bytes && soundHeaderProblem(*bytes).empty();
}

} // namespace stage
