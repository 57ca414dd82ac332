// A process that keeps winning levels is killed at random moments; after each kill the file holds one
// of the states that process wrote, whole.
#include "engine/platform/settings_store.h"

#include "engine/backend/headless/headless_loop.h"
#include "engine/core/director.h"
#include "engine/platform/settings_text.h"
#include "engine/support/settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using stage::SettingsStore;

constexpr int kLevels = 20;

std::string slot(int win) {
    return std::to_string(win % kLevels);
}

// Win w writes w under both keys of level w % 20, then the count of wins; every fifth win is also a
// best score, flushed at once as the arcade games do (the others go with the frame's end).
void win(SettingsStore& store, int w) {
    store.setIntegerForKey("Level_Open" + slot(w), w);
    store.setFloatForKey("Level_complet_timer" + slot(w), static_cast<float>(w));
    store.setIntegerForKey("wins", w);
    if (w % 5 == 0) {
        store.setIntegerForKey("key1", w);
        store.flush();
    }
}

// The whole store after `wins` wins, from a store that held only {"wins": 0}.
SettingsStore::Values stateAfter(int wins) {
    SettingsStore::Values values{{"wins", wins}};
    for (int w = std::max(1, wins - kLevels + 1); w <= wins; ++w) {
        values.insert_or_assign("Level_Open" + slot(w), w);
        values.insert_or_assign("Level_complet_timer" + slot(w), static_cast<float>(w));
    }
    if (wins >= 5)
        values.insert_or_assign("key1", wins - wins % 5);
    return values;
}

// The child: frames of the game loop, a win in three frames of four; after each frame it sends the
// number of wins the file holds. Runs until it is killed.
[[noreturn]] void keepWinning(const std::string& path, int reports) {
    stage::Director::shared().reset();
    stage::HeadlessLoop loop;
    SettingsStore& store = SettingsStore::shared();
    store.open(path);
    int wins = store.getIntegerForKey("wins");
    for (int frame = 0;; ++frame) {
        if (frame % 4 != 3)
            win(store, ++wins);
        loop.frames(1);
        if (!store.isDirty() && ::write(reports, &wins, sizeof wins) != sizeof wins)
            ::_exit(1);
    }
}

struct Writer {
    pid_t pid = -1;
    int reports = -1;

    explicit Writer(const std::string& path) {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            keepWinning(path, fds[1]);
        }
        ::close(fds[1]);
        reports = fds[0];
    }
    ~Writer() {
        if (pid > 0 && reports >= 0)
            kill(0);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    // Blocks until the child has written at least once; the number of wins it wrote.
    int firstReport() const {
        int wins = -1;
        return ::read(reports, &wins, sizeof wins) == sizeof wins ? wins : -1;
    }
    // Kills the child; the last number of wins it reported, or `none` when it reported nothing.
    int kill(int none) {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        killedBySignal = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        int last = none;
        int wins = 0;
        while (::read(reports, &wins, sizeof wins) == sizeof wins)
            last = wins;
        ::close(reports);
        reports = -1;
        return last;
    }
    bool killedBySignal = false;
};

class SettingsKillTest : public stage::test::SettingsFolderTest {
protected:
    void SetUp() override {
        SettingsFolderTest::SetUp();
        // The children must not inherit a store that holds a file.
        SettingsStore::shared().openInMemory();
        std::ofstream(path, std::ios::binary) << stage::settings_text::write(stateAfter(0));
    }

    // The wins of the state the file holds; fails the test unless the file is that state, whole.
    int wholeState() const {
        const std::string text = stage::test::fileText(path);
        EXPECT_FALSE(text.empty());
        const stage::settings_text::Reading reading = stage::settings_text::read(text);
        EXPECT_TRUE(reading.badLines.empty()) << text;
        auto wins = reading.values.find("wins");
        if (wins == reading.values.end() || !std::holds_alternative<int>(wins->second)) {
            ADD_FAILURE() << "no count of wins in\n" << text;
            return -1;
        }
        const int n = std::get<int>(wins->second);
        EXPECT_EQ(reading.values, stateAfter(n)) << "a mix of two states:\n" << text;
        return n;
    }

    // Files the store writes before it renames them into place.
    int temporaries() const {
        int found = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            found += entry.path().filename().string().find(".tmp-") != std::string::npos ? 1 : 0;
        return found;
    }
};

TEST_F(SettingsKillTest, AThousandKillsLeaveAStateThatWasWrittenWhole) {
    std::mt19937 random(20261223);
    // From the child's first steps to a few synced writes, so each child lives briefly; one kill in ten
    // comes at once, while the child is still opening the store.
    std::uniform_int_distribution<int> microseconds(0, 12000);
    int known = 0;
    int killsBeforeAnyWrite = 0;
    int killsAfterWrites = 0;
    int killsMidWrite = 0;
    for (int kill = 0; kill < 1000; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        Writer writer(path);
        ASSERT_GT(writer.pid, 0);
        const int pause = microseconds(random);
        if (kill % 10 != 0)
            ::usleep(static_cast<useconds_t>(pause));
        const int reported = writer.kill(known);
        ASSERT_TRUE(writer.killedBySignal);
        const int n = wholeState();
        // Every reported write is there; at most one more was written and not yet reported.
        ASSERT_GE(n, reported) << "a written state was lost";
        ASSERT_LE(n, std::max(known, reported) + 1);
        ++(n == known ? killsBeforeAnyWrite : killsAfterWrites);
        known = n;
        killsMidWrite += temporaries() > 0 ? 1 : 0;

        // The next start reads that state through the store, says nothing, and leaves no temporary
        // file behind for the start after it.
        stage::EventLog::shared().reset();
        {
            SettingsStore next;
            ASSERT_TRUE(next.open(path));
            ASSERT_EQ(next.allValues(), stateAfter(n));
        }
        ASSERT_EQ(stage::test::settingsLines(), std::vector<std::string>{});
        ASSERT_EQ(temporaries(), 0);
    }
    // The moments varied: some kills came before the child wrote, others after it had won a while.
    EXPECT_GT(killsBeforeAnyWrite, 0);
    EXPECT_GT(killsAfterWrites, 0);
    std::printf("%d kills before the first write, %d after (%d in the middle of one); %d wins in all\n",
                killsBeforeAnyWrite, killsAfterWrites, killsMidWrite, known);
}

} // namespace
