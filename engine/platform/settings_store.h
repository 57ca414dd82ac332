#pragma once

#include "engine/platform/settings_text.h"

#include <set>
#include <string>
#include <string_view>

namespace stage {

// Key → bool / int / float, kept in a text file. Missing keys read 0 / 0.0 / false.
//
// The store persists by itself: a change marks it dirty, and a dirty store is written at the end of the
// frame (the director calls flushAtFrameEnd()), on entering the background, when the game ends and
// when the store is destroyed. A write replaces the file in one step (temporary file, sync, rename), so
// a crash leaves either the old file or the new one. A write that fails keeps the values in memory and
// is tried again at the next change, or at once by flush().
//
// Several copies of the game may share a file: each write takes the lock "<file>.lock" for its own
// moment only, reads the file again and changes in it just the keys this store changed since its last
// write, so no copy undoes another's progress.
class SettingsStore {
public:
    using Value = settings_text::Value;
    using Values = settings_text::Values;

    // The game's store. Unless open() or openInMemory() came first, the first use opens defaultPath().
    static SettingsStore& shared();
    // "settings" in the user's data folder.
    static std::string defaultPath();

    SettingsStore() = default;
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Writes what the previous file still lacks, then reads the file at `path` (none yet is an empty
    // store). A symbolic link is followed and stays a link. True when the store writes that file and
    // read every line of it. Otherwise it says why in the log, once, and:
    // - lines it could not read are left out and the original is copied to "<file>.corrupt-<n>"
    //   (when there is no room for the copy yet, the file is not replaced until there is);
    // - a file over settings_file_io::kMaxBytes is damaged: it is renamed to "<file>.corrupt-<n>" and
    //   the store starts empty;
    // - a file it may not open, a path that is no regular file, or a link to a file that is no settings
    //   file (no header) keeps the file as it is: the values live in memory only.
    bool open(std::string path);
    // Values that are never written anywhere (flush only succeeds).
    void openInMemory();
    const std::string& path() const { return m_path; }
    // True while changes go to the file.
    bool writesFile() const { return m_backing == Backing::File; }
    // Where the copy of the last file with unreadable lines went; empty when none was made.
    const std::string& setAsidePath() const { return m_setAsidePath; }

    // A key stored with another type is converted (int ↔ float, nonzero is true).
    bool getBoolForKey(std::string_view key, bool defaultValue = false);
    int getIntegerForKey(std::string_view key, int defaultValue = 0);
    float getFloatForKey(std::string_view key, float defaultValue = 0.0f);
    void setBoolForKey(std::string_view key, bool value);
    void setIntegerForKey(std::string_view key, int value);
    void setFloatForKey(std::string_view key, float value);

    // Changes not yet in the file.
    bool isDirty() const { return m_dirty; }
    // Writes the changes now. True when the file holds every value (or nothing needs writing); false
    // when it could not be written or the store does not write its file.
    bool flush();
    // The end of a frame: writes when something changed, unless the last write failed and nothing
    // changed since. Cheap when nothing changed.
    void flushAtFrameEnd() {
        if (m_dirty && !m_waitForChange)
            flush();
    }

    // Every key in key order, with the type it was written with.
    const Values& allValues();
    // One JSON object: key → value, int and float as numbers, bool as true/false.
    std::string toJson();

private:
    enum class Backing { None, Memory, File, ReadOnly };

    void ensureOpen();
    void close();
    void set(std::string_view key, Value value);
    const Value* find(std::string_view key);
    bool readFile(bool followedLink);
    // Writes `bytes` to the next free "<file>.corrupt-<n>"; false (errno says why) when it cannot.
    bool keepCopy(const std::string& bytes);
    // Renames the file to the next free "<file>.corrupt-<n>"; false (errno says why) when it cannot.
    bool setAside();
    void removeStaleTemporaries() const;
    // Under the lock: reads the file again, applies this store's changes to it and replaces it; false
    // (said once until a write succeeds) when it cannot.
    bool write();
    bool writeLocked();
    // Says why once until a write succeeds; false.
    bool failedWrite(const char* why);

    Values m_values;
    // As given, and the file it names once links are followed.
    std::string m_path;
    std::string m_file;
    std::string m_setAsidePath;
    // The bytes last copied aside, so a file with unreadable lines is copied once, not at every write.
    std::string m_keptCopy;
    // Keys set since the last write: the only ones a write changes in the file.
    std::set<std::string, std::less<>> m_changed;
    Backing m_backing = Backing::None;
    bool m_dirty = false;
    // A write failed; the frame end waits for the next change before it tries again.
    bool m_waitForChange = false;
    // Writes fail since the last good one (said once).
    bool m_failing = false;
};

} // namespace stage
