/*
 * Keeps typed settings in memory and merges changes into a file that other processes may be
 * writing too. Opening resolves links, classifies the file and parses it; the outcome sets
 * m_backing, which decides whether later changes are written. A setter records its key in
 * m_changed and marks the store dirty, and flush() then takes the lock, reads the file again, lays
 * the changed keys over it and renames a temporary file into place. The dirty flag and the changed
 * keys are cleared only once that has worked, so a failed flush can be repeated.
 */
#include "engine/platform/settings_store.h"

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/settings_file_io.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

namespace stage {

namespace {

namespace fs = std::filesystem;

// As the kernel allows before it says ELOOP.
constexpr int kMaxLinks = 40;

// Needs the file type bits, which Contents::mode carries only for NotAFile; for a regular file
// they are masked off.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

// The file `path` names once symbolic links are followed; a link to a missing file names that file.
bool followLinks(std::string path, std::string& file, std::string& problem) {
    // Walks one link at a time, so that a target which does not exist yet can still be named: when
    // lstat fails, the walk ends with that path as its result.
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            file = std::move(path);
            return true;
        }
        std::error_code ec;
        fs::path target = fs::read_symlink(path, ec);
        if (ec) {
            problem = ec.message();
            return false;
        }
        // A relative target counts from the folder of the link, not from the working directory:
        // /a/settings linking to ../b/s gives /a/../b/s.
        if (target.is_relative())
            target = fs::path(path).parent_path() / target;
        path = target.string();
    }
    problem = std::strerror(ELOOP);
    return false;
}

// A bare name such as "settings" has no parent path; "." lets the folder calls work on it.
std::string folderOf(const std::string& file) {
    fs::path parent = fs::path(file).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// How long a write waits for another copy's write to end.
constexpr int kLockWaitMs = 200;

// The first "<file>.corrupt-<n>" that is free.
std::string asideName(const std::string& file) {
    // lstat does not follow links, so a dangling link counts as a taken name. With 1 and 2 in use
    // the result ends in 3.
    for (int n = 1;; ++n) {
        std::string candidate = file + ".corrupt-" + std::to_string(n);
        struct stat info {};
        if (::lstat(candidate.c_str(), &info) != 0)
            return candidate;
    }
}

} // namespace

std::string SettingsStore::defaultPath() {
    return FileUtils::dataFolder() + "/settings";
}

SettingsStore::~SettingsStore() {
    close();
}

void SettingsStore::close() {
    // Must come before the reset and before open() changes m_file: the changes belong to the old
    // file, and with Backing::None flush() would return true without writing.
    if (m_backing == Backing::File && m_dirty)
        flush();
    m_backing = Backing::None;
    m_dirty = false;
    m_waitForChange = false;
    m_failing = false;
    m_keptCopy.clear();
    m_changed.clear();
}

bool SettingsStore::open(std::string path) {
    close();
    m_values.clear();
    m_path = std::move(path);
    m_file.clear();
    m_setAsidePath.clear();
    // Read-only until readFile() has shown that the file may be written, so each early return
    // leaves the file alone.
    m_backing = Backing::ReadOnly;

    std::string problem;
    if (!followLinks(m_path, m_file, problem)) {
        log("settings", "cannot follow the link %s (%s); playing on with the settings in memory",
            m_path.c_str(), problem.c_str());
        return false;
    }
    try {
        return readFile(m_file != m_path);
    } catch (const std::bad_alloc&) {
        m_values.clear();
        // Memory can run out after readFile() has already chosen Backing::File. Going back to
        // ReadOnly keeps a half-loaded store from being written over the file.
        m_backing = Backing::ReadOnly;
        log("settings", "not enough memory to read %s; playing on with the settings in memory",
            m_file.c_str());
        return false;
    }
}

bool SettingsStore::readFile(bool followedLink) {
    using settings_file_io::Found;
    settings_file_io::Contents contents = settings_file_io::read(m_file);
    switch (contents.found) {
    case Found::Unopenable:
        log("settings",
            "cannot open %s (%s); playing on with the settings in memory and leaving the file as it is",
            m_file.c_str(), std::strerror(contents.error));
        return false;
    case Found::Unreadable:
        log("settings",
            "cannot read %s (%s); playing on with the settings in memory and leaving the file as it is",
            m_file.c_str(), std::strerror(contents.error));
        return false;
    case Found::NotAFile:
        log("settings", "%s is %s, not a settings file; playing on with the settings in memory",
            m_file.c_str(), kindOf(contents.mode));
        return false;
    case Found::TooBig:
    case Found::File:
        // A link is the player's own choice of place, but only for a settings file: whatever else it
        // points at is someone's file and is never replaced.
        if (followedLink &&
            (contents.found == Found::TooBig || !settings_file_io::hasHeader(contents.bytes))) {
            log("settings",
                "%s links to %s, which is not a settings file; playing on with the settings in memory and "
                "leaving that file as it is",
                m_path.c_str(), m_file.c_str());
            return false;
        }
        break;
    // A missing file is no failure: the store becomes writable and the first write creates the
    // file, at the end of a dangling link as well.
    case Found::Nothing:
        break;
    }

    m_backing = Backing::File;
    removeStaleTemporaries();
    if (contents.found == Found::TooBig) {
        const bool setAsideDone = setAside();
        log("settings", "%s is %lld bytes, too big to be a settings file; %s", m_file.c_str(), contents.size,
            setAsideDone ? ("set it aside as " + m_setAsidePath + " and started from empty values").c_str()
                         : "started from empty values and leave it as it is");
        // With the oversized file still in place the store must not write there. After a
        // successful rename it stays writable, even though open() returns false.
        if (!setAsideDone)
            m_backing = Backing::ReadOnly;
        return false;
    }

    settings_text::Reading reading = settings_text::read(contents.bytes);
    m_values = std::move(reading.values);
    for (const settings_text::BadLine& bad : reading.badLines)
        log("settings", "%s, line %d: %s; left that line out", m_file.c_str(), bad.line, bad.why.c_str());
    if (!reading.badLines.empty()) {
        // m_keptCopy records exactly which bytes are safe in a copy. If the copy fails it stays
        // empty, and writeLocked() tries again before it replaces the file.
        if (keepCopy(contents.bytes))
            m_keptCopy = std::move(contents.bytes);
        else
            log("settings", "cannot keep a copy of the original %s (%s); it stays as it is until one is kept",
                m_file.c_str(), std::strerror(errno));
    }
    return reading.badLines.empty();
}

void SettingsStore::removeStaleTemporaries() const {
    // Writers write only while they hold the lock, so any temporary file found while it is held was left
    // by a copy that died while it wrote. A busy lock or a folder not made yet leaves them for later.
    settings_file_io::WriteLock lock;
    // A wait of 0 keeps opening from stalling behind a writer.
    if (lock.take(m_file + ".lock", 0) != settings_file_io::WriteLock::Result::Held)
        return;
    // Must match the prefix writeLocked() gives its temporary files. For "settings" it takes in
    // "settings.tmp-" names but leaves "settings.lock" and "settings.corrupt-1".
    const std::string prefix = fs::path(m_file).filename().string() + ".tmp-";
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folderOf(m_file), ec)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
        }
    }
}

bool SettingsStore::keepCopy(const std::string& bytes) {
    std::string aside = asideName(m_file);
    if (!settings_file_io::writeNewFile(aside, bytes, 0644)) {
        // A copy cut short is no copy: it would only take the name from the next try.
        const int savedErrno = errno;
        // EEXIST means the name was taken after asideName() looked, so that file is not ours to
        // delete.
        if (savedErrno != EEXIST)
            ::unlink(aside.c_str());
        errno = savedErrno;
        return false;
    }
    m_setAsidePath = aside;
    log("settings", "kept a copy of the original %s as %s", m_file.c_str(), aside.c_str());
    return true;
}

bool SettingsStore::setAside() {
    std::string aside = asideName(m_file);
    if (std::rename(m_file.c_str(), aside.c_str()) != 0)
        return false;
    m_setAsidePath = std::move(aside);
    return true;
}

void SettingsStore::openInMemory() {
    close();
    m_values.clear();
    m_path.clear();
    m_file.clear();
    m_setAsidePath.clear();
    m_backing = Backing::Memory;
}

// Only a store never opened, or closed, is opened here. One that ended up ReadOnly is not tried
// again at each access.
void SettingsStore::ensureOpen() {
    if (m_backing == Backing::None)
        open(defaultPath());
}

// The pointer leads into m_values, which a write replaces as a whole, so use it before the next
// flush.
const SettingsStore::Value* SettingsStore::find(std::string_view key) {
    ensureOpen();
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

bool SettingsStore::getBoolForKey(std::string_view key, bool defaultValue) {
    const Value* value = find(key);
    if (!value)
        return defaultValue;
    // Any nonzero number is true, so 0.5 reads as true here although getIntegerForKey() cuts it to
    // 0.
    return std::visit([](auto v) { return v != 0; }, *value);
}

int SettingsStore::getIntegerForKey(std::string_view key, int defaultValue) {
    const Value* value = find(key);
    if (!value)
        return defaultValue;
    return std::visit(
        [](auto v) {
            if constexpr (std::is_same_v<decltype(v), float>) {
                // NOTE: converting NaN or an out-of-range float to int is undefined; clamp first.
                if (std::isnan(v))
                    return 0;
                // The upper bound is the largest float below 2^31; 2147483647 itself would round
                // up to 2^31 and no longer fit an int. So 3e9 reads as 2147483520, and 2.9 as 2.
                return static_cast<int>(std::clamp(v, -2147483648.0f, 2147483520.0f));
            } else {
                return static_cast<int>(v);
            }
        },
        *value);
}

float SettingsStore::getFloatForKey(std::string_view key, float defaultValue) {
    const Value* value = find(key);
    if (!value)
        return defaultValue;
    // A float holds whole numbers exactly only up to 2^24: a stored 16777217 reads as 16777216.
    return std::visit([](auto v) { return static_cast<float>(v); }, *value);
}

void SettingsStore::set(std::string_view key, Value value) {
    ensureOpen();
    auto it = m_values.find(key);
    // Equality covers the type as well: int 1 over bool true is a change and replaces the type,
    // while setting the same int again leaves the store untouched and causes no write.
    if (it == m_values.end())
        m_values.emplace(std::string(key), value);
    else if (it->second == value)
        return;
    else
        it->second = value;
    // Memory and ReadOnly stores take the value but never become dirty. Clearing m_waitForChange
    // lets the frame end try again after a failed write.
    if (m_backing == Backing::File) {
        m_changed.emplace(key);
        m_dirty = true;
        m_waitForChange = false;
    }
}

void SettingsStore::setBoolForKey(std::string_view key, bool value) {
    set(key, value);
}

void SettingsStore::setIntegerForKey(std::string_view key, int value) {
    set(key, value);
}

void SettingsStore::setFloatForKey(std::string_view key, float value) {
    set(key, value);
}

bool SettingsStore::flush() {
    // A store never opened holds nothing to write.
    if (m_backing == Backing::None || m_backing == Backing::Memory)
        return true;
    // Only ReadOnly is left here, and its values cannot reach the file.
    if (m_backing != Backing::File)
        return false;
    if (!m_dirty)
        return true;
    if (!write()) {
        // m_dirty stays set, so a direct flush() tries again at once, while flushAtFrameEnd()
        // holds back until a value changes.
        m_waitForChange = true;
        return false;
    }
    if (m_failing)
        log("settings", "saved %s again", m_file.c_str());
    m_dirty = false;
    m_waitForChange = false;
    m_failing = false;
    return true;
}

bool SettingsStore::write() {
    const std::string folder = folderOf(m_file);
    std::error_code made;
    // The lock file lies in the same folder, so the folder has to exist before the lock can be
    // taken.
    fs::create_directories(folder, made);
    if (made)
        return failedWrite(made.message().c_str());
    settings_file_io::WriteLock lock;
    // The lock is on a file of its own because each write replaces the settings file: a lock on
    // that one would stay with the old file after the rename.
    switch (lock.take(m_file + ".lock", kLockWaitMs)) {
    case settings_file_io::WriteLock::Result::Held:
        // `lock` lives until this returns, so one hold covers the read, the merge and the rename.
        return writeLocked();
    case settings_file_io::WriteLock::Result::Busy:
        return failedWrite("another copy of the game is writing it");
    case settings_file_io::WriteLock::Result::Failed:
        break;
    }
    return failedWrite(std::strerror(errno));
}

bool SettingsStore::writeLocked() {
    // Another copy may have written since: its keys stay as it left them.
    using settings_file_io::Found;
    settings_file_io::Contents current = settings_file_io::read(m_file);
    // What cannot be read cannot be merged, and replacing it would lose the keys other copies
    // wrote.
    if (current.found == Found::Unopenable || current.found == Found::Unreadable)
        return failedWrite(std::strerror(current.error));
    if (current.found == Found::NotAFile)
        return failedWrite(kindOf(current.mode));
    if (current.found == Found::TooBig) {
        // After the rename nothing is left at m_file, so the merge below starts from m_values.
        if (!setAside())
            return failedWrite(std::strerror(errno));
        log("settings", "%s grew to %lld bytes, too big to be a settings file; set it aside as %s",
            m_file.c_str(), current.size, m_setAsidePath.c_str());
    }
    settings_text::Reading reading = settings_text::read(current.bytes);
    // The file's unread lines live only in the original until their copy is kept.
    if (!reading.badLines.empty() && current.bytes != m_keptCopy) {
        if (!keepCopy(current.bytes))
            return failedWrite(std::strerror(errno));
        m_keptCopy = std::move(current.bytes);
    }
    // With no file to merge into, everything this copy knows is written.
    settings_text::Values merged = current.found == Found::File ? std::move(reading.values) : m_values;
    // Say the store loaded a=1, b=2 and then set a=5, while another copy saved b=7. The file gives
    // a=1, b=7, only `a` is in m_changed, and the result is a=5, b=7.
    for (const std::string& key : m_changed) {
        auto mine = m_values.find(key);
        if (mine != m_values.end())
            merged.insert_or_assign(key, mine->second);
    }

    // The new file keeps the old one's permissions.
    const mode_t mode = current.found == Found::File ? current.mode : 0644;
    // The temporary file sits beside the target, since a rename cannot cross file systems.
    const std::string temporary =
        settings_file_io::writeTemporary(m_file + ".tmp-", settings_text::write(merged), mode);
    if (temporary.empty())
        return failedWrite(std::strerror(errno));
    // Renaming onto m_file instead of m_path replaces the file a link points at and keeps the
    // link.
    if (std::rename(temporary.c_str(), m_file.c_str()) != 0) {
        const int savedErrno = errno;
        ::unlink(temporary.c_str());
        return failedWrite(std::strerror(savedErrno));
    }
    // The rename itself is durable only once the folder is synced.
    int dirFd = ::open(folderOf(m_file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    // Takes over what other copies saved, so getters may return new values after a flush. The
    // changed keys are dropped only now; each earlier return keeps them for the next try.
    m_values = std::move(merged);
    m_changed.clear();
    return true;
}

bool SettingsStore::failedWrite(const char* why) {
    // Unlike m_waitForChange, m_failing outlasts a set(), so a run of failing writes logs a single
    // line.
    if (!m_failing)
        log("settings", "cannot save %s (%s); the settings stay in memory and are saved at the next change",
            m_file.c_str(), why);
    m_failing = true;
    return false;
}

// Returns the live map, not a snapshot: later sets and writes show through the reference.
const SettingsStore::Values& SettingsStore::allValues() {
    ensureOpen();
    return m_values;
}

std::string SettingsStore::toJson() {
    JsonWriter out;
    out.beginObject();
    for (const auto& [key, value] : allValues()) {
        out.key(key);
        // The value is passed on with its stored type, which lets the writer tell true from 1.
        std::visit([&out](auto v) { out.value(v); }, value);
    }
    out.endObject();
    return out.str();
}

} // namespace stage
