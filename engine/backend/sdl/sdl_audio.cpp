/*
 * Plays one music stream and overlapping effects through SDL_mixer and reports them as audio
 * events. create() opens the device before an object exists, and the destructor undoes that in
 * reverse. Names become paths through the resolver; decoded effects stay cached in State, while
 * music is loaded anew for each request. An effect's id is stored under its mixing channel, and
 * channelOf() leads back from the id. Music whose file has not arrived waits in the m_awaited
 * fields until contentArrived() starts it.
 */
#include "engine/backend/sdl/sdl_audio.h"

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

namespace stage {

namespace {

constexpr int kInitialChannels = 32;

// Scales 0 to 1 onto SDL_mixer's 0 to 128, so 0.5 becomes 64; values outside the range are
// clamped.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

struct SdlAudio::State {
    // True only when create() started the subsystem itself; one that was already running is left
    // running.
    bool ownsAudioSubsystem = false;
    // Loaded effects by name; null marks a name that failed, so it is reported only once.
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    // Owned here: freed by stopMusic() or the destructor.
    Mix_Music* music = nullptr;
    // Per mixing channel: the id of the effect last started on it and its own gain.
    std::vector<unsigned> channelIds;
    // Both vectors are indexed by channel number, so they must grow together with the mixer's
    // channel count.
    std::vector<float> channelGains;
};

std::unique_ptr<SdlAudio> SdlAudio::create(PathResolver resolve, EventLog* log, std::string* error) {
    auto state = std::make_unique<State>();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (error != nullptr)
                *error = std::string("SDL audio: ") + SDL_GetError();
            return nullptr;
        }
        state->ownsAudioSubsystem = true;
    }
    // A missing decoder is only logged, since other formats can still play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        stage::log("audio", "SDL_mixer has no MP3 decoder: %s", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error != nullptr)
            *error = std::string("SDL_mixer: ") + Mix_GetError();
        // No SdlAudio exists yet whose destructor could clean up, so the steps taken so far are
        // undone here.
        Mix_Quit();
        if (state->ownsAudioSubsystem)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // NOTE: SDL_mixer marks a paused channel with the tick count, and a count of 0 reads as "not
    // paused": pausing within the first millisecond after start-up would be lost.
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    Mix_AllocateChannels(kInitialChannels);
    state->channelIds.assign(kInitialChannels, 0);
    state->channelGains.assign(kInitialChannels, 1.0f);
    if (!resolve)
        resolve = [](const std::string& name) { return FileUtils::shared().assetPath(name); };
    return std::unique_ptr<SdlAudio>(new SdlAudio(std::move(state), std::move(resolve), log));
}

SdlAudio::SdlAudio(std::unique_ptr<State> state, PathResolver resolve, EventLog* log)
    : m_state(std::move(state)), m_resolve(std::move(resolve)), m_events(log) {}

SdlAudio::~SdlAudio() {
    // Playback stops first so that nothing still reads the samples, and they are freed while the
    // mixer is open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (m_state->music != nullptr)
        Mix_FreeMusic(m_state->music);
    for (auto& [name, chunk] : m_state->chunks)
        if (chunk != nullptr)
            Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    if (m_state->ownsAudioSubsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

// Content still on its way: a file that is not there yet is not missing.
bool stillComing(const std::optional<std::string>& path) {
    return !path && !FileUtils::shared().allContentIn();
}

} // namespace

void SdlAudio::playMusic(const std::string& file, bool loop) {
    // Comes before the lookup, so the old track falls silent even if the new one is missing or has
    // to wait. It also drops an earlier waiting request.
    stopMusic();
    const auto path = m_resolve(file);
    if (stillComing(path)) {
        // Only the latest request waits, and no event is logged until the file can be tried.
        m_awaitedMusic = file;
        m_awaitedLoop = loop;
        return;
    }
    if (!path) {
        m_events.missing(file, "no such file");
        return;
    }
    m_state->music = Mix_LoadMUS(path->c_str());
    if (m_state->music == nullptr) {
        m_events.missing(file, Mix_GetError());
        return;
    }
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    // NOTE: for SDL_mixer, 1 plays once and -1 loops forever.
    if (Mix_PlayMusic(m_state->music, loop ? -1 : 1) != 0)
        stage::log("audio", "cannot start music \"%s\": %s", file.c_str(), Mix_GetError());
    m_events.music(file, loop);
}

void SdlAudio::stopMusic() {
    m_awaitedMusic.clear();
    m_awaitedPaused = false;
    Mix_HaltMusic();
    if (m_state->music != nullptr) {
        Mix_FreeMusic(m_state->music);
        m_state->music = nullptr;
    }
}

void SdlAudio::pauseMusic() {
    // A waiting track is not in the mixer yet, so its pause has to be remembered here.
    m_awaitedPaused = !m_awaitedMusic.empty();
    Mix_PauseMusic();
}

void SdlAudio::resumeMusic() {
    m_awaitedPaused = false;
    Mix_ResumeMusic();
}

void SdlAudio::contentArrived() {
    // Once all content is in, a file that is still absent no longer counts as coming; playMusic()
    // then reports it missing.
    if (m_awaitedMusic.empty() || stillComing(m_resolve(m_awaitedMusic)))
        return;
    // Taken out first because playMusic() calls stopMusic(), which clears the awaited name and the
    // pause flag. Passing the member by reference would leave an empty name.
    const std::string file = std::move(m_awaitedMusic);
    const bool paused = m_awaitedPaused;
    playMusic(file, m_awaitedLoop);
    if (paused)
        Mix_PauseMusic();
}

void SdlAudio::setMusicVolume(float volume) {
    // Stored so that later tracks start at this volume too. The event carries the clamped value:
    // 1.4 is logged as 1.
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    m_events.musicVolume(m_musicVolume);
}

// Returns the id for the other effect calls, or 0 when nothing was started.
unsigned SdlAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    auto found = m_state->chunks.find(file);
    if (found == m_state->chunks.end()) {
        Mix_Chunk* chunk = nullptr;
        const auto path = m_resolve(file);
        // Looked for again next time.
        if (stillComing(path))
            return 0;
        if (path) {
            chunk = Mix_LoadWAV(path->c_str());
            if (chunk == nullptr)
                m_events.missing(file, Mix_GetError());
        } else {
            m_events.missing(file, "no such file");
        }
        found = m_state->chunks.emplace(file, chunk).first;
    }
    if (found->second == nullptr)
        return 0;

    // -1 picks a free channel. The last argument counts repeats, so unlike for music 0 plays once.
    int channel = Mix_PlayChannel(-1, found->second, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel busy: overlapping effects get more channels rather than cutting one off.
        const int count = Mix_AllocateChannels(-1) * 2;
        // Asking with -1 only reads the count: 32 channels become 64. Running effects keep their
        // channels, and the vectors must be enlarged before the new channel number indexes them.
        Mix_AllocateChannels(count);
        m_state->channelIds.resize(static_cast<std::size_t>(count), 0);
        m_state->channelGains.resize(static_cast<std::size_t>(count), 1.0f);
        channel = Mix_PlayChannel(-1, found->second, loop ? -1 : 0);
        if (channel < 0) {
            stage::log("audio", "cannot play \"%s\": %s", file.c_str(), Mix_GetError());
            return 0;
        }
    }
    const unsigned id = m_nextId++;
    // 0 means no effect, so the counter skips it when it wraps around.
    if (m_nextId == 0)
        m_nextId = 1;
    m_state->channelIds[static_cast<std::size_t>(channel)] = id;
    m_state->channelGains[static_cast<std::size_t>(channel)] = std::clamp(gain, 0.0f, 1.0f);
    // Needed on every start, because a channel keeps the volume of the effect before it.
    applyVolume(channel);
    // Only the side away from the pan gets quieter: 0.5 gives left 128 and right 255, while 0
    // gives 255 on both.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    // 255/255 also removes a pan left on the channel by an earlier effect.
    Mix_SetPanning(channel, left, right);
    m_events.sound(file, loop, id);
    return id;
}

void SdlAudio::applyVolume(int channel) {
    // Gain and overall volume multiply: 0.5 times 0.5 gives 0.25, which is 32 for the mixer.
    Mix_Volume(channel,
               mixerVolume(m_state->channelGains[static_cast<std::size_t>(channel)] * m_effectsVolume));
}

int SdlAudio::channelOf(unsigned id) const {
    if (id == 0)
        return -1;
    // An id stays in its slot after the effect ends, so the channel must also be playing, which
    // includes paused. Once the channel is reused the old id is gone, and a late stop cannot hit
    // the newer effect.
    for (std::size_t i = 0; i < m_state->channelIds.size(); ++i)
        if (m_state->channelIds[i] == id)
            return Mix_Playing(static_cast<int>(i)) != 0 ? static_cast<int>(i) : -1;
    return -1;
}

void SdlAudio::stopEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0)
        Mix_HaltChannel(channel);
    // Logged even when the effect has already ended or the id is 0.
    m_events.stopSound(id);
}

void SdlAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
    m_events.stopAllSounds();
}

void SdlAudio::pauseAllEffects() {
    Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
    Mix_Resume(-1);
}

void SdlAudio::setEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    // Runs over idle channels as well. The stored gains are not changed, so effects keep their
    // loudness relative to one another.
    for (int channel = 0; channel < static_cast<int>(m_state->channelIds.size()); ++channel)
        applyVolume(channel);
    m_events.effectsVolume(m_effectsVolume);
}

bool SdlAudio::canDecode(const std::string& file) {
    const auto path = m_resolve(file);
    if (!path)
        return false;
    // Uses the same loader as the effects but neither caches the result nor reports a failure.
    Mix_Chunk* chunk = Mix_LoadWAV(path->c_str());
    if (chunk == nullptr)
        return false;
    Mix_FreeChunk(chunk);
    return true;
}

bool SdlAudio::isEffectPlaying(unsigned id) const {
    return channelOf(id) >= 0;
}

bool SdlAudio::isEffectPaused(unsigned id) const {
    const int channel = channelOf(id);
    return channel >= 0 && Mix_Paused(channel) != 0;
}

bool SdlAudio::isMusicPlaying() const {
    // SDL_mixer counts paused music as playing, so this stays true during a pause.
    return Mix_PlayingMusic() != 0;
}

bool SdlAudio::isMusicPaused() const {
    return Mix_PausedMusic() != 0;
}

int SdlAudio::channelCount() const {
    // -1 reads the number of channels without changing it.
    return Mix_AllocateChannels(-1);
}

} // namespace stage
