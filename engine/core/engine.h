#pragma once

#include <cstddef>
#include <memory>

namespace stage {

class ActionManager;
class Audio;
class AutoreleasePool;
class Director;
class EventDispatcher;
class EventLog;
class FileUtils;
class FontCache;
class HostCalls;
class MessageBox;
class PhotoAlbum;
class Prompter;
class Scheduler;
class SettingsStore;
class TextureCache;
class UrlOpener;
class WallClock;
class Vibrator;

// What is alive now, each a running count kept where the objects come and go (reading them scans
// nothing). Objects, nodes and pictures are counted over the process; the rest are the engine's own.
struct LiveCounts {
    // Every Ref: nodes, pictures, actions, listeners, fonts and the rest.
    std::size_t objects = 0;
    std::size_t nodes = 0;
    std::size_t textures = 0;
    std::size_t listeners = 0;
    // Scheduler entries: per-frame updates and timers.
    std::size_t timers = 0;
    std::size_t actions = 0;

    bool operator==(const LiveCounts&) const = default;
};

// Owns every service of the engine, made in one order and torn down in the reverse one (see
// docs/architecture.md). The engine made last and still alive is the current one; every X::shared()
// forwards to it. A run or a test makes one; code that runs with none (plain unit tests, the library a
// Java host loads) gets one made on first use that lives until exit.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();

    EventLog& eventLog() { return *m_eventLog; }
    FileUtils& fileUtils() { return *m_fileUtils; }
    SettingsStore& settingsStore() { return *m_settingsStore; }
    AutoreleasePool& autoreleasePool() { return *m_autoreleasePool; }
    TextureCache& textureCache() { return *m_textureCache; }
    FontCache& fontCache() { return *m_fontCache; }
    Scheduler& scheduler() { return *m_scheduler; }
    ActionManager& actionManager() { return *m_actionManager; }
    EventDispatcher& eventDispatcher() { return *m_eventDispatcher; }
    Director& director() { return *m_director; }

    LiveCounts liveCounts() const;

    // The platform's replaceable services: the one installed (not owned), else the engine's built-in one
    // (recording audio, host and prompter, a logging link opener, message box, vibrator and photo album,
    // a clock stopped at one moment). Null puts the built-in back.
    Audio& audio();
    HostCalls& hostCalls();
    UrlOpener& urlOpener();
    MessageBox& messageBox();
    WallClock& wallClock();
    PhotoAlbum& photoAlbum();
    Prompter& prompter();
    Vibrator& vibrator();
    void setAudio(Audio* audio);
    void setHostCalls(HostCalls* host);
    void setUrlOpener(UrlOpener* opener);
    void setMessageBox(MessageBox* box);
    void setWallClock(WallClock* clock);
    void setPhotoAlbum(PhotoAlbum* album);
    void setPrompter(Prompter* prompter);
    void setVibrator(Vibrator* vibrator);

    // Ends and releases every scene, frees every picture and puts the built-in services back. A run
    // calls it while the renderer that holds the GPU copies and the services it installed still live;
    // the destructor calls it too.
    void shutDown();

private:
    template <class Service> struct Slot {
        std::unique_ptr<Service> builtIn;
        Service* installed = nullptr;
        Service& get() const { return installed ? *installed : *builtIn; }
    };

    void drainPool();

    Engine* m_previous = nullptr;
    // In creation order; members go in the reverse one, after shutDown() has emptied them.
    std::unique_ptr<EventLog> m_eventLog;
    std::unique_ptr<FileUtils> m_fileUtils;
    std::unique_ptr<SettingsStore> m_settingsStore;
    Slot<Audio> m_audio;
    Slot<HostCalls> m_hostCalls;
    Slot<UrlOpener> m_urlOpener;
    Slot<MessageBox> m_messageBox;
    Slot<WallClock> m_wallClock;
    Slot<PhotoAlbum> m_photoAlbum;
    Slot<Prompter> m_prompter;
    Slot<Vibrator> m_vibrator;
    std::unique_ptr<AutoreleasePool> m_autoreleasePool;
    std::unique_ptr<TextureCache> m_textureCache;
    std::unique_ptr<FontCache> m_fontCache;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
    std::unique_ptr<Director> m_director;
};

} // namespace stage
