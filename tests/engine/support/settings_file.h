#pragma once

#include "engine/base/event_log.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/settings_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace stage::test {

inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the next launch would read from a settings file, read without a store (a store would wait
// for the one that holds the file).
inline SettingsStore::Values storedValues(const std::filesystem::path& path) {
    return settings_text::read(fileText(path)).values;
}

inline std::string valuesJson(const SettingsStore::Values& values) {
    SettingsStore store;
    store.openInMemory();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            store.setIntegerForKey(key, *i);
        else if (const float* f = std::get_if<float>(&value))
            store.setFloatForKey(key, *f);
        else
            store.setBoolForKey(key, std::get<bool>(value));
    }
    return store.toJson();
}

// A settings file and everything the store keeps beside it.
inline void removeSettingsFile(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    std::filesystem::remove(path.string() + ".lock", ignored);
}

// The store's log lines since the event log was last reset.
inline std::vector<std::string> settingsLines() {
    std::vector<std::string> lines;
    for (const Event& event : EventLog::shared().events())
        if (event.kind == "log" && event.field("tag") && event.field("tag")->text() == "settings")
            lines.push_back(event.field("text")->text());
    return lines;
}

// Runs `body` in a child process (a fork of this one) and returns the text it returned; a child that
// died gives "died".
inline std::string inChild(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const std::string text = body();
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "died";
}

// A folder of the test's own under the temporary folder.
class SettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("settings-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = (folder / "settings").string();
        EventLog::shared().reset();
    }
    void TearDown() override {
        SettingsStore::shared().openInMemory();
        std::error_code ignored;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder, ignored);
        EventLog::shared().reset();
    }

    void writeFile(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }

    std::filesystem::path folder;
    std::string path;
};

} // namespace stage::test
