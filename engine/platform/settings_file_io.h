#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace stage::settings_file_io {

// A settings file is a few kilobytes; one this big is damaged, and reading it whole would cost the
// start its time and memory.
inline constexpr std::size_t kMaxBytes = 1024 * 1024;

// Unopenable: it exists but may not be opened; Unreadable: opened, but a read failed.
enum class Found { Nothing, File, TooBig, NotAFile, Unopenable, Unreadable };

struct Contents {
    Found found = Found::Nothing;
    std::string bytes;
    // The file's permission bits, or its type for NotAFile.
    mode_t mode = 0;
    long long size = 0;
    // Why it could not be opened or read.
    int error = 0;
};

// Reads the file at `path`; never blocks on a named pipe and never reads more than kMaxBytes.
Contents read(const std::string& path);

// True when the text starts with the store's header line (after an optional byte-order mark).
bool hasHeader(const std::string& bytes);

// Writes `bytes` to a new file that nothing else names yet and syncs it; any name that exists, a link
// or a hard link included, is refused. errno tells why not.
bool writeNewFile(const std::string& path, const std::string& bytes, mode_t mode);

// Writes `bytes` to a new file "<prefix><random>" created exclusively (a name taken by anything, a
// planted link included, is never opened: another name is drawn); the name used, or empty with errno
// set.
std::string writeTemporary(const std::string& prefix, const std::string& bytes, mode_t mode);

// The advisory lock "<file>.lock" that copies of the game take around each write.
class WriteLock {
public:
    enum class Result { Held, Busy, Failed };

    WriteLock() = default;
    ~WriteLock() { release(); }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    // Waits up to `waitMs` for a copy that is writing; Failed leaves errno set.
    Result take(const std::string& lockPath, int waitMs);
    void release();

private:
    int m_fd = -1;
};

} // namespace stage::settings_file_io
