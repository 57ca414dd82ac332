/*
 * Does the file work of the settings store: a size-limited read that sorts out what lies at a
 * path, exclusive creation of new files, and an advisory lock between processes. The reader
 * reports through Contents, while the writers and the lock leave the reason in errno. Cleanup
 * calls can overwrite errno, so it is saved before them and put back after.
 */
#include "engine/platform/settings_file_io.h"

#include "engine/platform/settings_text.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace stage::settings_file_io {

namespace {

// One write() may take fewer bytes than asked, so the loop goes on from `done`: if 4096 of 5000
// bytes went out, the next call offers the other 904.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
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

} // namespace

bool writeNewFile(const std::string& path, const std::string& bytes, mode_t mode) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0)
        return false;
    // The sync comes before the close, so the bytes are on disk before a caller renames the file
    // into place.
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int savedErrno = errno;
    // A failed close counts only when all went well before it; otherwise the first error is the
    // one to report.
    if (::close(fd) != 0 && written)
        return false;
    errno = savedErrno;
    return written;
}

namespace {

std::uint64_t randomBits() {
    std::uint64_t bits = 0;
    if (::getentropy(&bits, sizeof bits) == 0)
        return bits;
    // No entropy source: still distinct per try; the exclusive create keeps the write safe.
    static std::uint64_t counter = 0;
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return now ^ (static_cast<std::uint64_t>(::getpid()) << 32) ^ (++counter * 0x9E3779B97F4A7C15ull);
}

std::string hex(std::uint64_t bits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    // Fills from the right, four bits at a time, so 0x1f gives fourteen zeros and then "1f"; the
    // length is 16 for every value.
    for (int i = 15; i >= 0; --i, bits >>= 4)
        out[static_cast<std::size_t>(i)] = kDigits[bits & 15];
    return out;
}

} // namespace

Contents read(const std::string& path) {
    Contents contents;
    // Non-blocking, so a named pipe cannot hold up the start; nothing but a regular file is read.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Only ENOENT means that there is no file; any other error must stay distinct, as a file
        // may be there that must not be replaced.
        contents.found = errno == ENOENT ? Found::Nothing : Found::Unopenable;
        contents.error = errno;
        return contents;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        contents.found = Found::NotAFile;
        contents.mode = info.st_mode;
        ::close(fd);
        return contents;
    }
    contents.mode = info.st_mode & 07777;
    contents.size = static_cast<long long>(info.st_size);
    // Checked before memory is reserved. A file of exactly 1048576 bytes still passes; one byte
    // more is too big.
    if (static_cast<unsigned long long>(info.st_size) > kMaxBytes) {
        contents.found = Found::TooBig;
        ::close(fd);
        return contents;
    }
    contents.found = Found::File;
    try {
        contents.bytes.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[4096];
        // Reads to the end of the file instead of relying on the size from fstat, which may be out
        // of date by now.
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                contents.found = Found::Unreadable;
                contents.error = errno;
                break;
            }
            if (n == 0)
                break;
            contents.bytes.append(buffer, static_cast<std::size_t>(n));
            // It grew while it was read.
            if (contents.bytes.size() > kMaxBytes) {
                contents.found = Found::TooBig;
                contents.size = static_cast<long long>(contents.bytes.size());
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        contents.found = Found::Unreadable;
        contents.error = ENOMEM;
    }
    // Half-read text must not be parsed as settings, so bytes are handed out only with
    // Found::File.
    if (contents.found != Found::File)
        contents.bytes = std::string();
    ::close(fd);
    return contents;
}

bool hasHeader(const std::string& bytes) {
    std::string_view text = bytes;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    if (!text.starts_with(settings_text::kHeader))
        return false;
    text.remove_prefix(settings_text::kHeader.size());
    // The header must be the whole first line: a longer line that merely begins with it is
    // refused, and so is a header with no line break after it.
    return text.starts_with('\n') || text.starts_with("\r\n");
}

std::string writeTemporary(const std::string& prefix, const std::string& bytes, mode_t mode) {
    constexpr int kTries = 16;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        std::string name = prefix + hex(randomBits());
        if (writeNewFile(name, bytes, mode))
            return name;
        const int savedErrno = errno;
        // Only a taken name is worth another draw; other errors end the tries at once.
        if (savedErrno != EEXIST) {
            // A file cut short is no use to anyone.
            ::unlink(name.c_str());
            errno = savedErrno;
            return {};
        }
    }
    errno = EEXIST;
    return {};
}

WriteLock::Result WriteLock::take(const std::string& lockPath, int waitMs) {
    // A flock belongs to one opening of the file, so a lock still held by this object would block
    // its own second take.
    release();
    // Never written, so a link planted at its name changes nothing; O_NOFOLLOW still refuses one.
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return Result::Failed;
    // Each round sleeps about a millisecond, so `waited` stands for the time spent; a waitMs of 0
    // gives Busy at the first refusal.
    for (int waited = 0;; ++waited) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            return Result::Held;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || waited >= waitMs) {
            const int savedErrno = errno;
            ::close(fd);
            errno = savedErrno;
            return savedErrno == EWOULDBLOCK ? Result::Busy : Result::Failed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void WriteLock::release() {
    // Closing the descriptor gives up the lock; the lock file itself stays on disk for the next
    // taker.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

} // namespace stage::settings_file_io
