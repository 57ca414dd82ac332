/*
 * Turns asset names into paths under one folder, reads whole files into memory and picks the
 * folder for user data. readAsset goes through assetPath, which turns down an unsafe name before
 * the disk is touched, then hands the path to readFile, which takes a path from anywhere. Failures
 * to find or open a file come back as nullopt. The content part counts are plain bookkeeping
 * beside this: no lookup here consults them.
 */
#include "engine/platform/file_utils.h"

#include "engine/base/log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace stage {

void FileUtils::setAssetFolder(std::string folder) {
    // Never left empty, because assetPath looks at the last character of the folder.
    m_assetFolder = folder.empty() ? std::string(".") : std::move(folder);
}

void FileUtils::setContentParts(int in, int count) {
    // The count is raised to 1 first, as clamp needs its upper bound not below its lower one. With
    // a count of 3, 5 parts in becomes 3; with a count of 0, the total becomes 1.
    m_partsCount = std::max(1, count);
    m_partsIn = std::clamp(in, 0, m_partsCount);
}

void FileUtils::contentWait(int part) const {
    if (m_waitListener)
        m_waitListener(part);
}

bool FileUtils::isSafeAssetName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // Whole parts are compared, so "a/../b" fails at its second part while "a..b" passes. The
    // bound includes size() so that the empty part after a trailing slash ends the loop normally;
    // substr allows a start equal to the size.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> FileUtils::assetPath(std::string_view name) const {
    if (!isSafeAssetName(name))
        return std::nullopt;
    std::string path = m_assetFolder;
    if (path.back() != '/')
        path += '/';
    path += name;
    struct stat info {};
    // A folder of that name counts as no such file too, so readAsset never gets to open one.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return path;
}

std::optional<std::vector<std::uint8_t>> FileUtils::readAsset(std::string_view name,
                                                              std::string* problem) const {
    auto path = assetPath(name);
    if (!path) {
        if (problem)
            *problem = "no such file";
        return std::nullopt;
    }
    return readFile(*path, problem);
}

std::optional<std::vector<std::uint8_t>> FileUtils::readFile(const std::string& path, std::string* problem) {
    auto fail = [problem](const char* why) -> std::optional<std::vector<std::uint8_t>> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return fail(std::strerror(errno));
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[64 * 1024];
    bool failed = false;
    try {
        // One allocation for the whole of a regular file (a folder opens too, and reports no size).
        struct stat info {};
        if (::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
            bytes.reserve(static_cast<std::size_t>(info.st_size));
        // The reserved size is only a hint: reading goes on until a short read, so a file that
        // grew or reported no size still comes in whole. A file of exactly 131072 bytes takes two
        // full reads and a third that gets 0.
        for (;;) {
            std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
            bytes.insert(bytes.end(), buffer, buffer + got);
            if (got < sizeof buffer) {
                failed = std::ferror(file) != 0;
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        std::fclose(file);
        return fail("not enough memory to read it");
    }
    // Saved before fclose, which may set errno itself.
    const int readError = errno;
    std::fclose(file);
    if (failed)
        return fail(std::strerror(readError));
    return bytes;
}

namespace {

// The home folder the system keeps for this user, when the environment does not say.
std::string homeOfUser() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // A user without an entry gives 0 with `found` null, so both are checked. The strings of
    // `entry` lie in `buffer`, so the folder is returned as a string of its own.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || found->pw_dir[0] != '/')
        return {};
    return found->pw_dir;
}

} // namespace

std::string FileUtils::dataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/quillmere";
    const char* home = std::getenv("HOME");
    std::string homeFolder = home && home[0] == '/' ? std::string(home) : homeOfUser();
    if (!homeFolder.empty())
        return homeFolder + "/.local/share/quillmere";
    // With an error code, current_path does not throw on failure but gives an empty path, which
    // becomes "." below.
    std::error_code ec;
    std::string here = std::filesystem::current_path(ec).string();
    std::string folder = (here.empty() ? std::string(".") : here) + "/quillmere-data";
    log("files",
        "no home folder (HOME and XDG_DATA_HOME unset, and none for this user); user data goes to %s",
        folder.c_str());
    return folder;
}

} // namespace stage
