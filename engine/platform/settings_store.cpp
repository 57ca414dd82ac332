/*
 * Holds the settings in a map and saves them to a text file that one process at a time may write.
 * open() follows links, reads the file and tries for the lock; m_backing then says whether changes
 * go to the file or stay in memory. Setters only mark the store dirty, and flush() writes a
 * temporary file and renames it over the old one. Getters and setters open the default path if
 * nothing is open, and close() flushes before it gives up the lock.
 */
#include "engine/platform/settings_store.h"

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

namespace stage {

namespace {

namespace fs = std::filesystem;

// As the kernel allows before it says ELOOP.
constexpr int kMaxLinks = 40;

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
    // The links are resolved here because saving renames over the final path, which would
    // otherwise replace the link instead of its target.
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        struct stat info {};
        // Any lstat failure ends the walk as a success; opening the file later tells a missing one
        // from an unreachable one.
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
        // A relative target counts from the link's own folder: /a/settings pointing to ../b/s
        // becomes /a/../b/s.
        if (target.is_relative())
            target = fs::path(path).parent_path() / target;
        path = target.string();
    }
    // Reached only after kMaxLinks hops, so links that point at each other end here instead of
    // looping forever.
    problem = std::strerror(ELOOP);
    return false;
}

std::string folderOf(const std::string& file) {
    fs::path parent = fs::path(file).parent_path();
    // A bare file name has no parent, and an empty path could be neither opened nor listed.
    return parent.empty() ? std::string(".") : parent.string();
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One write may take only part of the bytes, so the loop goes on from where it stopped; a
        // signal before any byte was written just repeats it.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes a new file that nothing else names yet; errno tells why not.
bool writeNewFile(const std::string& path, const std::string& bytes, mode_t mode, int flags) {
    // The caller adds O_EXCL to insist on a new name or O_TRUNC to reuse one. O_NOFOLLOW makes the
    // open fail if the name is a symbolic link.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | flags, mode);
    if (fd < 0)
        return false;
    // Synced before the caller renames it, so the final name cannot end up on a file whose data
    // never reached the disk.
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close() may change errno, and the caller reports the earlier failure. Only when all else
    // went well does close's own error count.
    int savedErrno = errno;
    if (::close(fd) != 0 && written)
        return false;
    errno = savedErrno;
    return written;
}

// The first "<file>.corrupt-<n>" that is free.
std::string asideName(const std::string& file) {
    for (int n = 1;; ++n) {
        std::string candidate = file + ".corrupt-" + std::to_string(n);
        struct stat info {};
        // lstat also sees a dangling link, so its name counts as taken. With .corrupt-1 present
        // the answer is .corrupt-2.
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
    // Must come before the lock is released, since only the lock's holder may write. A failed
    // flush is not tried again here.
    if (m_backing == Backing::File && m_dirty)
        flush();
    // Closing the descriptor is what releases the lock.
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
    m_backing = Backing::None;
    m_dirty = false;
    m_waitForChange = false;
    m_failing = false;
    m_originalToKeep.clear();
}

bool SettingsStore::open(std::string path) {
    close();
    m_values.clear();
    m_path = std::move(path);
    m_file.clear();
    m_setAsidePath.clear();
    // The state until takeLock() succeeds; every early return below leaves it, so later changes
    // stay in memory and flush() returns false.
    m_backing = Backing::ReadOnly;

    std::string problem;
    if (!followLinks(m_path, m_file, problem)) {
        log("settings", "cannot follow the link %s (%s); playing on with the settings in memory",
            m_path.c_str(), problem.c_str());
        return false;
    }
    // False does not mean there are no settings: it also comes back when the lock was refused or
    // some lines were left out.
    return readFile();
}

bool SettingsStore::readFile() {
    // Non-blocking, so a named pipe cannot hold up the start; nothing but a regular file is read.
    int fd = ::open(m_file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    std::string bytes;
    // A missing file is the normal first start: it goes on with empty bytes and no values.
    if (fd < 0 && errno != ENOENT) {
        log("settings",
            "cannot open %s (%s); playing on with the settings in memory and leaving the file as it is",
            m_file.c_str(), std::strerror(errno));
        return false;
    }
    if (fd >= 0) {
        // Zeroed so that after a failed fstat kindOf() sees mode 0 and says "not a regular file".
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            log("settings", "%s is %s, not a settings file; playing on with the settings in memory",
                m_file.c_str(), kindOf(info.st_mode));
            ::close(fd);
            return false;
        }
        char buffer[4096];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                int savedErrno = errno;
                ::close(fd);
                if (n == 0)
                    break;
                log("settings",
                    "cannot read %s (%s); playing on with the settings in memory and leaving the file as it "
                    "is",
                    m_file.c_str(), std::strerror(savedErrno));
                return false;
            }
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }

    // The values are loaded even if the lock is refused, so a second copy starts from the saved
    // settings but cannot write them.
    const bool writer = takeLock();
    settings_text::Reading reading = settings_text::read(bytes);
    m_values = std::move(reading.values);
    for (const settings_text::BadLine& bad : reading.badLines)
        log("settings", "%s, line %d: %s; left that line out", m_file.c_str(), bad.line, bad.why.c_str());
    // Saving writes only the values that were understood, so the bad lines would be lost. The
    // original is copied first, and only by the writer, as no one else replaces the file.
    if (writer && !reading.badLines.empty() && !keepCopy(bytes)) {
        log("settings", "cannot keep a copy of the original %s (%s); it stays as it is until one is kept",
            m_file.c_str(), std::strerror(errno));
        // While this is not empty, write() refuses to replace the file until a copy succeeds.
        m_originalToKeep = std::move(bytes);
    }
    return writer && reading.badLines.empty();
}

bool SettingsStore::takeLock() {
    // The lock sits on a file of its own because each save replaces the settings file, and a lock
    // on that would stay with the old, renamed-over one.
    const std::string lockPath = m_file + ".lock";
    std::error_code ignored;
    fs::create_directories(folderOf(m_file), ignored);
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        log("settings", "cannot lock %s (%s); this copy keeps its changes in memory", lockPath.c_str(),
            std::strerror(errno));
        return false;
    }
    int locked = 0;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        int savedErrno = errno;
        ::close(fd);
        if (savedErrno == EWOULDBLOCK)
            log("settings", "%s is in use by another copy of the game; this copy keeps its changes in memory",
                m_file.c_str());
        else
            log("settings", "cannot lock %s (%s); this copy keeps its changes in memory", lockPath.c_str(),
                std::strerror(savedErrno));
        return false;
    }
    // The descriptor stays open until close(), and the lock with it.
    m_lockFd = fd;
    m_backing = Backing::File;
    removeStaleTemporaries();
    return true;
}

void SettingsStore::removeStaleTemporaries() const {
    // Writers write only while they hold the lock, so any temporary file found now was left by a copy
    // that died while it wrote.
    const std::string prefix = fs::path(m_file).filename().string() + ".tmp-";
    // A folder that cannot be listed gives an empty loop. For a file named settings, an entry such
    // as settings.tmp-4321 matches.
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
    if (!writeNewFile(aside, bytes, 0644, O_EXCL)) {
        // A copy cut short is no copy: it would only take the name from the next try.
        const int savedErrno = errno;
        // EEXIST means another file took the name after asideName() looked, and that file is not
        // ours to delete.
        if (savedErrno != EEXIST)
            ::unlink(aside.c_str());
        // Callers put errno in their message, and unlink() may have changed it.
        errno = savedErrno;
        return false;
    }
    m_setAsidePath = aside;
    log("settings", "kept a copy of the original %s as %s", m_file.c_str(), aside.c_str());
    return true;
}

void SettingsStore::openInMemory() {
    close();
    m_values.clear();
    m_path.clear();
    m_file.clear();
    m_setAsidePath.clear();
    // Differs from None so that ensureOpen() does not go on to open the default file; flush() then
    // has nothing to do and returns true.
    m_backing = Backing::Memory;
}

void SettingsStore::ensureOpen() {
    // After close() the next access lands here and opens the default path, even if another path
    // was open before.
    if (m_backing == Backing::None)
        open(defaultPath());
}

const SettingsStore::Value* SettingsStore::find(std::string_view key) {
    ensureOpen();
    auto it = m_values.find(key);
    // Points into m_values, so it must not be kept across a reopening of the store.
    return it == m_values.end() ? nullptr : &it->second;
}

bool SettingsStore::getBoolForKey(std::string_view key, bool defaultValue) {
    const Value* value = find(key);
    if (!value)
        return defaultValue;
    // Any nonzero number is true: a stored 0.5 reads as true here, although getIntegerForKey()
    // gives 0 for it.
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
                // The upper bound is the largest float below 2^31; 2147483647 would round up to
                // 2^31, which no int holds. So 3e9 gives 2147483520, and -2.7 is cut to -2.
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
    // A float holds whole numbers exactly only up to 2^24, so a stored 16777217 comes back as
    // 16777216.
    return std::visit([](auto v) { return static_cast<float>(v); }, *value);
}

void SettingsStore::set(std::string_view key, Value value) {
    ensureOpen();
    auto it = m_values.find(key);
    if (it == m_values.end())
        m_values.emplace(std::string(key), value);
    else if (it->second == value)
        return;
    else
        it->second = value;
    // With any other backing the new value lives only in the map, and nothing is marked for
    // saving.
    if (m_backing == Backing::File) {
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
    // Only ReadOnly is left here: its changes cannot be saved, and false says so even when there
    // are none.
    if (m_backing != Backing::File)
        return false;
    if (!m_dirty)
        return true;
    if (!write()) {
        // m_dirty stays set, so the unsaved values are still pending; the next real change in
        // set() clears this flag.
        m_waitForChange = true;
        return false;
    }
    // Together with failedWrite() this logs one line when saving starts to fail and one when it
    // works again, not one per attempt.
    if (m_failing)
        log("settings", "saved %s again", m_file.c_str());
    m_dirty = false;
    m_waitForChange = false;
    m_failing = false;
    return true;
}

bool SettingsStore::write() {
    const std::string folder = folderOf(m_file);
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    // The file's unread lines live only in the original until their copy is kept.
    if (!m_originalToKeep.empty()) {
        // Without the copy the original must not be replaced, so the whole save fails and the
        // bytes are kept for the next try.
        if (!keepCopy(m_originalToKeep))
            return failedWrite(errno);
        m_originalToKeep.clear();
    }
    // The new file keeps the old one's permissions.
    struct stat info {};
    // The mask drops the file type bits and keeps the permission bits; a file that does not exist
    // yet gets 0644.
    const mode_t mode = ::stat(m_file.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644;
    // The name must keep the ".tmp-" prefix that removeStaleTemporaries() looks for. It lies in
    // the same folder because rename() works only within one file system.
    const std::string temporary = m_file + ".tmp-" + std::to_string(::getpid());
    // The rename swaps the file in one step, so a reader finds the old settings or the new ones,
    // never half of them.
    bool written = writeNewFile(temporary, settings_text::write(m_values), mode, O_TRUNC) &&
                   std::rename(temporary.c_str(), m_file.c_str()) == 0;
    if (!written) {
        // Saved because unlink() may change errno before it is reported.
        int savedErrno = errno;
        ::unlink(temporary.c_str());
        return failedWrite(savedErrno);
    }
    // The rename itself is durable only once the folder is synced.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened or synced does not fail the save, as the new file is already
    // in place.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool SettingsStore::failedWrite(int why) {
    if (!m_failing)
        log("settings", "cannot save %s (%s); the settings stay in memory and are saved at the next change",
            m_file.c_str(), std::strerror(why));
    m_failing = true;
    // Returned so that write() can report and fail in one statement.
    return false;
}

const SettingsStore::Values& SettingsStore::allValues() {
    ensureOpen();
    // A reference to the live map, so later changes show through it.
    return m_values;
}

std::string SettingsStore::toJson() {
    JsonWriter out;
    out.beginObject();
    for (const auto& [key, value] : allValues()) {
        out.key(key);
        // The lambda passes each value in its stored type, so a bool is not handed over as a
        // number.
        std::visit([&out](auto v) { out.value(v); }, value);
    }
    out.endObject();
    return out.str();
}

} // namespace stage
