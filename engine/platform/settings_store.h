#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace stage {

// Key → bool / int / float, kept in a text file. Missing keys read 0 / 0.0 / false. Writes stay in
// memory until flush(), which replaces the file in one step (temporary file, sync, rename), so a crash
// never leaves half a store. A file that cannot be read is set aside as "<file>.corrupt-<n>" and the
// store starts empty.
class SettingsStore {
public:
    using Value = std::variant<int, float, bool>;
    using Values = std::map<std::string, Value, std::less<>>;

    // The game's store. Unless open() or openInMemory() came first, the first use opens defaultPath().
    static SettingsStore& shared();
    // "settings" in the user's data folder.
    static std::string defaultPath();

    SettingsStore() = default;

    // Replaces the values with those kept in the file (none when it does not exist yet). False when the
    // file was unreadable and has been set aside.
    bool open(std::string path);
    // Values that are never written anywhere (flush only succeeds).
    void openInMemory();
    const std::string& path() const { return m_path; }
    // Where the last unreadable file went; empty when none was set aside.
    const std::string& setAsidePath() const { return m_setAsidePath; }

    // A key stored with another type is converted (int ↔ float, nonzero is true).
    bool getBoolForKey(std::string_view key, bool defaultValue = false);
    int getIntegerForKey(std::string_view key, int defaultValue = 0);
    float getFloatForKey(std::string_view key, float defaultValue = 0.0f);
    void setBoolForKey(std::string_view key, bool value);
    void setIntegerForKey(std::string_view key, int value);
    void setFloatForKey(std::string_view key, float value);

    // False when the file could not be written; the old file is then left as it was.
    bool flush();
    // A value was set since the store was opened or last flushed (a host that must not lose progress,
    // such as a browser page that may be closed at any time, flushes then).
    bool hasUnsavedChanges() const { return m_unsaved; }

    // Every key in key order, with the type it was written with.
    const Values& allValues();
    // One JSON object: key → value, int and float as numbers, bool as true/false.
    std::string toJson();

private:
    void ensureOpen();
    void set(std::string_view key, Value value);
    const Value* find(std::string_view key);

    Values m_values;
    std::string m_path;
    std::string m_setAsidePath;
    bool m_opened = false;
    bool m_inMemory = false;
    bool m_unsaved = false;
};

} // namespace stage
