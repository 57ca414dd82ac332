#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace stage {

// A file the program writes as its output. Into a regular file (or a new one) it writes a temporary
// file beside it and renames that over it once everything is written, flushed and closed, so a failed
// write leaves the old file as it was; anything else that exists at the path (a device, a pipe) is
// written in place and never replaced. A stream (a log read while it grows, and kept when the program
// dies) is written in place too. Every write, the flush and the close are checked; after the
// first failure nothing more is written and problem() tells what went wrong. Only the temporary file,
// which it made itself, is ever removed.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    enum class Kind { Whole, Stream };
    bool open(const std::string& path, Kind kind = Kind::Whole);
    bool write(std::string_view bytes);
    // What was written so far reaches the file now (it still takes its place only on commit).
    bool flush();
    // Flushes, closes and renames into place; false when any step (or an earlier write) failed.
    bool commit();
    // Closes and removes the temporary file; the target stays as it was.
    void discard();

    bool isOpen() const { return m_file != nullptr; }
    bool failed() const { return !m_problem.empty(); }
    const std::string& problem() const { return m_problem; }

private:
    void fail(const std::string& what);

    std::string m_path;
    std::string m_temporary; // empty when writing in place
    std::FILE* m_file = nullptr;
    std::string m_problem;
};

// The whole of `bytes` into `path` through an OutputFile; `problem` says why not.
bool writeOutputFile(const std::string& path, std::string_view bytes, std::string& problem);

} // namespace stage
