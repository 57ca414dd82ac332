#pragma once

// Small disks and read-only folders for the tests of what the game does when it cannot save. Every
// mount lives under the test's own folder and goes when the test ends, also when it fails.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace stage::test {

// Mounts made by a test, taken down newest first when it goes. Lazily: a file still open on a mount
// cannot keep it up.
class TestMounts {
public:
    TestMounts() = default;
    ~TestMounts() { unmountAll(); }
    TestMounts(const TestMounts&) = delete;
    TestMounts& operator=(const TestMounts&) = delete;

    // A tmpfs of `bytes` at `where`. Empty when mounted, else why not.
    std::string tmpfs(const std::filesystem::path& where, std::size_t bytes) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", where.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
            return "cannot mount a tmpfs at " + where.string() + " (" + std::strerror(errno) + ")";
        m_points.push_back(where.string());
        return {};
    }

    // `where` seen through a read-only bind mount of itself. Files opened before stay as they were.
    std::string readOnly(const std::filesystem::path& where) {
        if (::mount(where.c_str(), where.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return "cannot bind " + where.string() + " (" + std::strerror(errno) + ")";
        m_points.push_back(where.string());
        if (::mount(nullptr, where.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            return "cannot make " + where.string() + " read-only (" + std::strerror(errno) + ")";
        return {};
    }

    void unmountAll() {
        for (auto it = m_points.rbegin(); it != m_points.rend(); ++it)
            if (::umount2(it->c_str(), MNT_DETACH) != 0)
                ADD_FAILURE() << "cannot unmount " << *it << ": " << std::strerror(errno);
        m_points.clear();
    }

private:
    std::vector<std::string> m_points;
};

// Writes `file` until the file system it is on has no byte left. False when it stopped for another
// reason.
inline bool fillUp(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const std::vector<char> block(4096, 'x');
    ssize_t n = 0;
    while ((n = ::write(fd, block.data(), block.size())) > 0) {
    }
    const bool full = n < 0 && errno == ENOSPC;
    ::close(fd);
    return full;
}

// Runs `body` with a tmpfs of `bytes` mounted at `where`. Whoever may mount (root) does so in this
// process, and `mounts` takes it down. Anyone else runs `body` in a child process with a user and
// mount namespace of its own, where the mount dies with the child; the child's failures are printed
// there and fail the test here. Returns why neither could mount (for a skip), else empty.
inline std::string withTmpfs(TestMounts& mounts, const std::filesystem::path& where, std::size_t bytes,
                             const std::function<void()>& body) {
    const std::string here = mounts.tmpfs(where, bytes);
    if (here.empty()) {
        body();
        return {};
    }
    int fds[2];
    if (::pipe(fds) != 0)
        return here + "; no pipe for a child";
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        auto refuse = [&](const std::string& why) {
            (void)!::write(fds[1], why.data(), why.size());
            ::_exit(2);
        };
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            refuse(std::string("no user and mount namespace (") + std::strerror(errno) + ")");
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        TestMounts own;
        const std::string there = own.tmpfs(where, bytes);
        if (!there.empty())
            refuse(there + " in a namespace of its own");
        body();
        std::fflush(stdout);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    ::close(fds[1]);
    std::string refused;
    char buffer[512];
    ssize_t n = 0;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        refused.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2)
        return here + "; " + refused;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the run in a namespace of its own failed (see above), status " << status;
    return {};
}

} // namespace stage::test
