/*
 * Writes output through a stdio stream, either in place or into a temporary file that commit()
 * renames over the target. The calls run open(), write() any number of times, then commit(); the
 * first error is stored in m_problem and stops later writes and the rename. The ways out,
 * including the destructor, end in discard(), which acts only on what m_file and m_temporary still
 * hold.
 */
#include "engine/base/output_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace stage {

OutputFile::~OutputFile() {
    discard();
}

void OutputFile::fail(const std::string& what) {
    // The first problem is kept, since later ones tend to follow from it. The text uses errno, so
    // this must be called right after the failing call.
    if (m_problem.empty())
        m_problem = what + " '" + m_path + "': " + std::strerror(errno);
}

bool OutputFile::open(const std::string& path, Kind kind) {
    // A file still open from an earlier open() is closed here without being committed.
    discard();
    m_path = path;
    m_problem.clear();
    struct stat info {};
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) {
        // stat succeeded and set no error, so fail() is given one to describe.
        errno = EISDIR;
        fail("cannot write");
        return false;
    }
    if (kind == Kind::Stream || (exists && !S_ISREG(info.st_mode))) {
        m_file = std::fopen(path.c_str(), "w");
        if (!m_file)
            fail("cannot write");
        return m_file != nullptr;
    }
    const std::filesystem::path target(path);
    // The temporary file shares the target's directory because rename cannot cross file systems.
    // For out/a.json the pattern is out/.a.json.XXXXXX, and mkstemp puts the real name into the
    // same string.
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        fail("cannot write beside");
        return false;
    }
    m_temporary = pattern;
    // mkstemp makes it for its owner only; an output is as readable as any file made here.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    m_file = ::fdopen(fd, "w");
    if (!m_file) {
        fail("cannot write");
        ::close(fd);
        // m_file is null here, so this only removes the temporary file; the descriptor had to be
        // closed by hand.
        discard();
        return false;
    }
    return true;
}

bool OutputFile::write(std::string_view bytes) {
    if (!m_file || failed())
        return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) {
        fail("cannot write");
        return false;
    }
    return true;
}

bool OutputFile::flush() {
    if (!m_file || failed())
        return false;
    if (std::fflush(m_file) != 0) {
        fail("cannot write");
        return false;
    }
    return true;
}

bool OutputFile::commit() {
    if (!m_file)
        return false;
    if (!failed() && std::fflush(m_file) != 0)
        fail("cannot write");
    // fsync sees only what has left the stdio buffer, so it follows fflush. It precedes the rename
    // so that the new name does not reach the disk ahead of its contents.
    if (!failed() && !m_temporary.empty() && ::fsync(::fileno(m_file)) != 0)
        fail("cannot write");
    std::FILE* file = m_file;
    // fclose ends the stream even when it fails, so the member is cleared first and discard()
    // cannot close it again.
    m_file = nullptr;
    if (std::fclose(file) != 0)
        fail("cannot close");
    if (!failed() && !m_temporary.empty()) {
        if (std::rename(m_temporary.c_str(), m_path.c_str()) != 0)
            fail("cannot rename the written file to");
        else
            m_temporary.clear();
    }
    // After a successful rename m_temporary is empty and nothing is removed; after a failure this
    // deletes the temporary file.
    discard();
    return !failed();
}

void OutputFile::discard() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

bool writeOutputFile(const std::string& path, std::string_view bytes, std::string& problem) {
    OutputFile file;
    if (file.open(path) && file.write(bytes) && file.commit())
        return true;
    // Set only on failure; a caller's earlier text survives a success.
    problem = file.problem();
    return false;
}

} // namespace stage
