/*
 * Keeps a folder of game files in the browser's IndexedDB through Emscripten's file system.
 * mount() finishes through stage_web_storage_loaded, which records whether storage works, warns
 * the player if not and calls the ready callback. Saves do nothing until that has reported
 * success.
 */
#include "engine/backend/web/web_storage.h"

#include "engine/backend/web/web_page.h"

#include <emscripten/emscripten.h>

#include <sys/stat.h>

#include <utility>

namespace stage {

namespace {

WebStorage::Ready g_ready;
bool g_persistent = false;
bool g_refusalShown = false;
// Inode and change time of the watched file when persistIfChanged() last started a save.
ino_t g_lastInode = 0;
long long g_lastChange = 0;

// clang-format off
// 1: kept in the browser, 0: the browser refused, 2: the browser has no IndexedDB at all (its storage
// layer would abort the program at the first use).
EM_JS(void, storage_mount, (const char* folder), {
    var path = UTF8ToString(folder);
    var database = null;
    try {
        // In some browsers merely reading indexedDB throws when storage is blocked.
        database = typeof indexedDB === "undefined" ? null : indexedDB;
    } catch (e) {
        database = null;
    }
    if (!database) {
        // The folder is still made, in memory, so the game can use its files while the page is
        // open.
        FS.mkdirTree(path);
        Module._stage_web_storage_loaded(2);
        return;
    }
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        Module._stage_web_storage_loaded(0);
        return;
    }
    FS.syncfs(true, function(error) { Module._stage_web_storage_loaded(error ? 0 : 1); });
});

// With false, syncfs writes memory out to the database; the true used in mounting loads the other
// way.
EM_JS(void, storage_save, (), {
    FS.syncfs(false, function(error) { if (error) Module._stage_web_storage_refused(); });
});
// clang-format on

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void stage_web_storage_loaded(int state) {
    g_persistent = state == 1;
    if (state == 0)
        showPageMessage("This browser refused to keep the game's progress (private mode or storage "
                        "turned off): it will be lost when the page closes.");
    else if (state == 2)
        showPageMessage("This browser has no storage for web pages (IndexedDB): the game's progress is "
                        "kept only while the page is open and will not be saved.");
    // A player already warned at loading gets no second message from a refused save.
    g_refusalShown = !g_persistent;
    if (WebStorage::Ready ready = std::move(g_ready))
        ready(g_persistent);
}

EMSCRIPTEN_KEEPALIVE void stage_web_storage_refused() {
    if (g_refusalShown)
        return;
    g_refusalShown = true;
    showPageMessage("The browser refused to save the game's progress (storage full or turned off).");
}

} // extern "C"

void WebStorage::mount(std::string folder, Ready ready) {
    // Stored first, since storage_mount can report back before it returns, as it does without
    // IndexedDB.
    g_ready = std::move(ready);
    storage_mount(folder.c_str());
}

void WebStorage::persistIfChanged(const std::string& watchedFile) {
    struct stat info {};
    if (!g_persistent || ::stat(watchedFile.c_str(), &info) != 0)
        return;
    // The time counts whole seconds; the inode also reveals a file replaced by a new one within
    // the same second.
    const long long change = static_cast<long long>(info.st_mtime);
    if (info.st_ino == g_lastInode && change == g_lastChange)
        return;
    g_lastInode = info.st_ino;
    g_lastChange = change;
    storage_save();
}

void WebStorage::persist() {
    if (g_persistent)
        storage_save();
}

} // namespace stage
