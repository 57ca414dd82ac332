/*
 * Builds the services of an engine, makes them the ones the static shared() calls reach, and takes
 * them down again. g_current points to the engine in charge and m_previous to the one it took over
 * from, so nested engines form a stack. A shared() call goes through Engine::current() to that
 * engine's own object; for a replaceable service a Slot then prefers the installed object to the
 * built-in one. With no engine alive, current() makes a fallback one that lasts into static
 * destruction. Teardown first empties the services with shutDown(), while they can still reach
 * each other, and only then frees them.
 */
#include "engine/core/engine.h"

#include "engine/action/action.h"
#include "engine/action/action_manager.h"
#include "engine/base/event_log.h"
#include "engine/base/ref.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/scheduler.h"
#include "engine/core/transition.h"
#include "engine/platform/audio.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/host_calls.h"
#include "engine/platform/message_box.h"
#include "engine/platform/photo_album.h"
#include "engine/platform/recording_audio.h"
#include "engine/platform/recording_host.h"
#include "engine/platform/recording_prompter.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/url_opener.h"
#include "engine/platform/vibrator.h"
#include "engine/platform/wall_clock.h"
#include "engine/render/font_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace stage {

namespace {

// Not owned. Set at the end of Engine's constructor and put back to m_previous at the end of its
// destructor.
Engine* g_current = nullptr;
// A plain bool has no destructor, so current() can still read it while other statics are being
// destroyed.
bool g_fallbackGone = false;

// The engine of code that made none, freed at exit.
struct FallbackEngine {
    // NOTE: made in the constructor, so the statics it sets up on the way (the log sink, the node
    // observers) are complete before this one and are destroyed after it.
    FallbackEngine() : engine(std::make_unique<Engine>()) {}
    // The flag follows the teardown: g_current still names the engine during shutDown(), so
    // shared() calls made on the way reach it.
    ~FallbackEngine() {
        engine.reset();
        g_fallbackGone = true;
    }

    std::unique_ptr<Engine> engine;
};

} // namespace

Engine::Engine() : m_previous(g_current) {
    // Everything below may log, so the log comes first.
    m_eventLog = std::make_unique<EventLog>();
    // Log lines go to this engine from here on; the destructor hands them back to m_previous.
    m_eventLog->captureLog(true);
    m_fileUtils = std::make_unique<FileUtils>();
    m_settingsStore = std::make_unique<SettingsStore>();
    // Each Slot needs its built-in one: get() dereferences it whenever nothing is installed.
    m_audio.builtIn = std::make_unique<RecordingAudio>();
    m_hostCalls.builtIn = std::make_unique<RecordingHost>();
    m_urlOpener.builtIn = std::make_unique<LoggedUrlOpener>();
    m_messageBox.builtIn = std::make_unique<LoggedMessageBox>();
    m_wallClock.builtIn = std::make_unique<FixedWallClock>();
    m_photoAlbum.builtIn = std::make_unique<LoggedPhotoAlbum>();
    m_prompter.builtIn = std::make_unique<RecordingPrompter>();
    m_vibrator.builtIn = std::make_unique<LoggedVibrator>();
    m_autoreleasePool = std::make_unique<AutoreleasePool>();
    m_textureCache = std::make_unique<TextureCache>();
    // About one busy screen's pictures: going back to the screen just left decodes nothing.
    m_textureCache->setPoolLimit(std::size_t{32} << 20);
    m_fontCache = std::make_unique<FontCache>();
    m_scheduler = std::make_unique<Scheduler>();
    m_actionManager = std::make_unique<ActionManager>();
    m_eventDispatcher = std::make_unique<EventDispatcher>();
    // Director's constructor is private and open to Engine as a friend, which std::make_unique is
    // not.
    m_director.reset(new Director());
    // Set last, so until here shared() does not lead to this engine. A service's constructor must
    // therefore not look up its siblings through shared().
    g_current = this;
}

// shutDown() comes before any service is freed and before g_current changes, so code run by scenes
// on their way out still finds the whole set through shared().
Engine::~Engine() {
    shutDown();
    // The reverse of the creation order. Each service is empty by now, so none of them calls another
    // while it goes.
    m_director.reset();
    m_eventDispatcher.reset();
    m_actionManager.reset();
    m_scheduler.reset();
    m_fontCache.reset();
    m_textureCache.reset();
    m_autoreleasePool.reset();
    m_photoAlbum.builtIn.reset();
    m_wallClock.builtIn.reset();
    m_vibrator.builtIn.reset();
    m_prompter.builtIn.reset();
    m_messageBox.builtIn.reset();
    m_urlOpener.builtIn.reset();
    m_hostCalls.builtIn.reset();
    m_audio.builtIn.reset();
    m_settingsStore.reset();
    m_fileUtils.reset();
    // The log goes last of the services because the teardown of the others may still write to it.
    m_eventLog.reset();
    // This relies on engines being destroyed in the reverse order of their making. With A made
    // first and B second, B's end makes A current again; A must still be alive then.
    g_current = m_previous;
    // Log lines go back to the engine that was current before this one.
    if (m_previous)
        m_previous->m_eventLog->captureLog(true);
}

// The fallback is built only when g_current is null. Its Engine constructor sets g_current, so the
// return below has an engine to give, and later calls skip the whole block.
Engine& Engine::current() {
    if (!g_current) {
        if (g_fallbackGone)
            // NOTE: asked for after exit began; nothing is left to free this one.
            return *new Engine();
        static FallbackEngine fallback;
    }
    // After an engine was made on top of the fallback and destroyed, this is the fallback again,
    // not a second one.
    return *g_current;
}

LiveCounts Engine::liveCounts() const {
    LiveCounts counts;
    counts.objects = Ref::liveCount();
    counts.nodes = Node::liveCount();
    counts.textures = Texture::liveCount();
    counts.listeners = m_eventDispatcher->listenerCount();
    counts.timers = m_scheduler->entryCount();
    counts.actions = m_actionManager->runningCount();
    return counts;
}

void Engine::drainPool() {
    // A destructor run by the drain may hand the pool more objects.
    while (m_autoreleasePool->size() > 0)
        m_autoreleasePool->drain();
}

// May run twice, once from the run itself and once from the destructor; the second pass works on
// services already emptied.
void Engine::shutDown() {
    // Scenes go first, while the dispatcher, the caches and the installed services they may use on
    // exit are still in place. The drain after it frees what they left in the pool, before the
    // caches are cleared.
    m_director->reset();
    drainPool();
    m_eventDispatcher->removeAllListeners();
    m_textureCache->clear();
    m_fontCache->clear();
    // Drains once more for objects that the clearing above handed to the pool.
    drainPool();
    // The installed services belong to the caller, who may destroy them once this returns.
    // Dropping the pointers last lets the scenes' exit use them, yet keeps the rest of the
    // teardown from reaching a dead object.
    m_audio.installed = nullptr;
    m_hostCalls.installed = nullptr;
    m_urlOpener.installed = nullptr;
    m_messageBox.installed = nullptr;
    m_wallClock.installed = nullptr;
    m_photoAlbum.installed = nullptr;
    m_prompter.installed = nullptr;
    m_vibrator.installed = nullptr;
}

Audio& Engine::audio() {
    return m_audio.get();
}
HostCalls& Engine::hostCalls() {
    return m_hostCalls.get();
}
UrlOpener& Engine::urlOpener() {
    return m_urlOpener.get();
}
MessageBox& Engine::messageBox() {
    return m_messageBox.get();
}
WallClock& Engine::wallClock() {
    return m_wallClock.get();
}
PhotoAlbum& Engine::photoAlbum() {
    return m_photoAlbum.get();
}
Prompter& Engine::prompter() {
    return m_prompter.get();
}
Vibrator& Engine::vibrator() {
    return m_vibrator.get();
}
// The engine keeps only the pointer, so the object must live until it is replaced or shutDown()
// runs. Later audio() calls see the change, but a reference fetched earlier still names the old
// object. The other setters work alike.
void Engine::setAudio(Audio* audio) {
    m_audio.installed = audio;
}
void Engine::setHostCalls(HostCalls* host) {
    m_hostCalls.installed = host;
}
void Engine::setUrlOpener(UrlOpener* opener) {
    m_urlOpener.installed = opener;
}
void Engine::setMessageBox(MessageBox* box) {
    m_messageBox.installed = box;
}
void Engine::setWallClock(WallClock* clock) {
    m_wallClock.installed = clock;
}
void Engine::setPhotoAlbum(PhotoAlbum* album) {
    m_photoAlbum.installed = album;
}
void Engine::setPrompter(Prompter* prompter) {
    m_prompter.installed = prompter;
}
void Engine::setVibrator(Vibrator* vibrator) {
    m_vibrator.installed = vibrator;
}

// --- the services' shared() forwards: each is the current engine's ---

AutoreleasePool& AutoreleasePool::shared() {
    // Looked up on each call, so the answer follows the current engine: with B made on top of A it
    // is B's pool, and A's again once B is gone. A reference must not be kept beyond its engine's
    // life.
    return Engine::current().autoreleasePool();
}
EventLog& EventLog::shared() {
    return Engine::current().eventLog();
}
FileUtils& FileUtils::shared() {
    return Engine::current().fileUtils();
}
SettingsStore& SettingsStore::shared() {
    return Engine::current().settingsStore();
}
TextureCache& TextureCache::shared() {
    return Engine::current().textureCache();
}
FontCache& FontCache::shared() {
    return Engine::current().fontCache();
}
Scheduler& Scheduler::shared() {
    return Engine::current().scheduler();
}
ActionManager& ActionManager::shared() {
    return Engine::current().actionManager();
}
EventDispatcher& EventDispatcher::shared() {
    return Engine::current().eventDispatcher();
}
Director& Director::shared() {
    return Engine::current().director();
}
// A pointer, unlike the shared() calls, because the director may have no renderer set; callers
// must expect null.
Renderer* Renderer::current() {
    return Engine::current().director().renderer();
}
Audio& Audio::shared() {
    return Engine::current().audio();
}
// Installs into the current engine only. An engine made later starts with its own built-in
// service, and this one is heard again when that engine goes. With no engine alive, the call
// creates the fallback and installs there.
void Audio::setShared(Audio* audio) {
    Engine::current().setAudio(audio);
}
HostCalls& HostCalls::shared() {
    return Engine::current().hostCalls();
}
void HostCalls::setShared(HostCalls* host) {
    Engine::current().setHostCalls(host);
}
UrlOpener& UrlOpener::shared() {
    return Engine::current().urlOpener();
}
void UrlOpener::setShared(UrlOpener* opener) {
    Engine::current().setUrlOpener(opener);
}
MessageBox& MessageBox::shared() {
    return Engine::current().messageBox();
}
void MessageBox::setShared(MessageBox* box) {
    Engine::current().setMessageBox(box);
}
WallClock& WallClock::shared() {
    return Engine::current().wallClock();
}
void WallClock::setShared(WallClock* clock) {
    Engine::current().setWallClock(clock);
}
PhotoAlbum& PhotoAlbum::shared() {
    return Engine::current().photoAlbum();
}
void PhotoAlbum::setShared(PhotoAlbum* album) {
    Engine::current().setPhotoAlbum(album);
}
Prompter& Prompter::shared() {
    return Engine::current().prompter();
}
void Prompter::setShared(Prompter* prompter) {
    Engine::current().setPrompter(prompter);
}
Vibrator& Vibrator::shared() {
    return Engine::current().vibrator();
}
void Vibrator::setShared(Vibrator* vibrator) {
    Engine::current().setVibrator(vibrator);
}

} // namespace stage
