// Two copies of the game on one settings file, as two real processes: each keeps the other's progress,
// whichever writes first, ends first or is killed.
#include "engine/platform/settings_store.h"

#include "engine/backend/headless/headless_loop.h"
#include "engine/core/director.h"
#include "engine/platform/settings_text.h"
#include "engine/support/settings_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using stage::SettingsStore;

// A copy of the game in a child process, driven step by step: open the store, win a level (written at
// the end of the frame, as the game does), end normally; or killed as the system would.
class Copy {
public:
    explicit Copy(std::string path) {
        int commands[2];
        int replies[2];
        if (::pipe(commands) != 0 || ::pipe(replies) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(commands[1]);
            ::close(replies[0]);
            serve(path, commands[0], replies[1]);
        }
        ::close(commands[0]);
        ::close(replies[1]);
        m_commands = commands[1];
        m_replies = replies[0];
    }
    ~Copy() {
        if (m_pid > 0)
            kill();
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    // What the child said it saw: its store's values after opening, or after a win.
    std::string open() { return ask('o', 0); }
    std::string win(int level) { return ask('w', static_cast<char>(level)); }
    // Returns from main, which writes what is left.
    bool end() {
        ask('q', 0);
        return reap() == 0;
    }
    void kill() {
        ::kill(m_pid, SIGKILL);
        reap();
    }

private:
    [[noreturn]] static void serve(const std::string& path, int commands, int replies) {
        stage::Director::shared().reset();
        stage::HeadlessLoop loop;
        SettingsStore& store = SettingsStore::shared();
        char command[2];
        while (::read(commands, command, 2) == 2) {
            std::string reply;
            if (command[0] == 'o') {
                store.open(path);
                reply = store.toJson();
            } else if (command[0] == 'w') {
                const int level = command[1];
                store.setIntegerForKey("Level_Open" + std::to_string(level), 0);
                store.setIntegerForKey("key" + std::to_string(level), 10 * level);
                loop.frames(1);
                reply = store.isDirty() ? "not written" : "written";
            } else {
                std::exit(0);
            }
            reply += '\n';
            if (::write(replies, reply.data(), reply.size()) != static_cast<ssize_t>(reply.size()))
                ::_exit(1);
        }
        ::_exit(1);
    }

    std::string ask(char command, char argument) {
        const char bytes[2] = {command, argument};
        if (::write(m_commands, bytes, 2) != 2)
            return "no child";
        std::string reply;
        char c = 0;
        while (::read(m_replies, &c, 1) == 1 && c != '\n')
            reply += c;
        return reply;
    }

    int reap() {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        ::close(m_commands);
        ::close(m_replies);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    pid_t m_pid = -1;
    int m_commands = -1;
    int m_replies = -1;
};

SettingsStore::Values won(const std::vector<int>& levels) {
    SettingsStore::Values values{{"fist_time", true}};
    for (int level : levels) {
        values.emplace("Level_Open" + std::to_string(level), 0);
        values.emplace("key" + std::to_string(level), 10 * level);
    }
    return values;
}

class SettingsTwoCopiesTest : public stage::test::SettingsFolderTest {
protected:
    void SetUp() override {
        SettingsFolderTest::SetUp();
        // The children must not inherit a store that holds a file.
        SettingsStore::shared().openInMemory();
        writeFile(stage::settings_text::write({{"fist_time", true}}));
    }
};

TEST_F(SettingsTwoCopiesTest, BothCopiesWinsReachTheFileWhicheverWritesOrEndsFirst) {
    // Steps: "A" / "B" opens, "a<n>" / "b<n>" wins level n, "A." / "B." ends, "A!" / "B!" is killed.
    const std::vector<std::vector<std::string>> orders = {
        {"A", "B", "a1", "b2", "A.", "B."},
        {"A", "B", "b2", "a1", "B.", "A."},
        {"A", "B", "a1", "b2", "b3", "a4", "A!", "B."},
        {"B", "A", "a1", "b2", "B!", "a3", "A."},
        {"A", "a1", "B", "b2", "A.", "b3", "B!"},
        {"A", "B", "a1", "B!", "A."},
        {"A", "B", "a1", "a2", "b3", "A!", "B!"},
    };
    for (const std::vector<std::string>& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        writeFile(stage::settings_text::write({{"fist_time", true}}));
        Copy a(path);
        Copy b(path);
        std::vector<int> levels;
        for (const std::string& step : order) {
            Copy& copy = step[0] == 'A' || step[0] == 'a' ? a : b;
            if (step.size() == 1)
                EXPECT_NE(copy.open().find("\"fist_time\":true"), std::string::npos)
                    << "each copy reads the file";
            else if (step[1] == '.')
                EXPECT_TRUE(copy.end());
            else if (step[1] == '!')
                copy.kill();
            else {
                levels.push_back(step[1] - '0');
                EXPECT_EQ(copy.win(step[1] - '0'), "written");
            }
        }
        EXPECT_EQ(stage::test::storedValues(path), won(levels));
        EXPECT_EQ(stage::test::fileText(path).find(".tmp-"), std::string::npos);
    }
    EXPECT_EQ(stage::test::settingsLines(), std::vector<std::string>{});
}

TEST_F(SettingsTwoCopiesTest, CopiesWritingAtOnceKeepEachOthersKeysAndAReaderAlwaysFindsAWholeFile) {
    // Two copies that change their own keys every frame, side by side; one is killed at a seeded
    // moment. A third process only reads the file meanwhile.
    std::mt19937 random(7011);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        writeFile(stage::settings_text::write({{"fist_time", true}}));
        int reports[2][2];
        pid_t pids[2] = {-1, -1};
        for (int c = 0; c < 2; ++c) {
            ASSERT_EQ(::pipe(reports[c]), 0);
            pids[c] = ::fork();
            if (pids[c] == 0) {
                ::close(reports[c][0]);
                stage::Director::shared().reset();
                stage::HeadlessLoop loop;
                SettingsStore& store = SettingsStore::shared();
                store.open(path);
                const std::string mine = c == 0 ? "a" : "b";
                for (int frame = 1; frame <= 400; ++frame) {
                    store.setIntegerForKey(mine + std::to_string(frame % 7), frame);
                    store.setIntegerForKey(mine, frame);
                    loop.frames(1);
                    if (!store.isDirty() && ::write(reports[c][1], &frame, sizeof frame) != sizeof frame)
                        ::_exit(1);
                }
                std::exit(0);
            }
            ::close(reports[c][1]);
        }
        bool torn = false;
        for (int read = 0; read < 300 && !torn; ++read) {
            const stage::settings_text::Reading reading =
                stage::settings_text::read(stage::test::fileText(path));
            torn = !reading.badLines.empty() || !reading.values.contains("fist_time");
        }
        EXPECT_FALSE(torn) << "a reader found a half-written file";

        const int victim = round % 2;
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 20000)(random)));
        ::kill(pids[victim], SIGKILL);
        int last[2] = {0, 0};
        for (int c = 0; c < 2; ++c) {
            int status = 0;
            ::waitpid(pids[c], &status, 0);
            if (c != victim) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            }
            int frame = 0;
            while (::read(reports[c][0], &frame, sizeof frame) == sizeof frame)
                last[c] = frame;
            ::close(reports[c][0]);
        }
        const SettingsStore::Values stored = stage::test::storedValues(path);
        EXPECT_EQ(stored.at("fist_time"), SettingsStore::Value(true));
        // The survivor's every frame is there; the killed copy's last reported write, or one after it.
        EXPECT_EQ(stored.at(victim == 0 ? "b" : "a"), SettingsStore::Value(400));
        const std::string killed = victim == 0 ? "a" : "b";
        if (last[victim] > 0) {
            ASSERT_TRUE(stored.contains(killed)) << "the killed copy's progress was undone";
            const int kept = std::get<int>(stored.at(killed));
            EXPECT_GE(kept, last[victim]);
            EXPECT_LE(kept, last[victim] + 1);
        }
        // The next start clears what a copy killed in the middle of a write left.
        SettingsStore next;
        EXPECT_TRUE(next.open(path));
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

} // namespace
