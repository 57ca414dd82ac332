/*
 * Checks how puzzle progress is kept in a key-value store held in memory. The tests start
 * progress, record wins, then read back both the raw keys and the answers of isLevelOpen and
 * masterResult, so a change in the stored values or in their reading shows up. Levels count from 1
 * while the keys count from 0, so level 5 uses key 4. The last test checks a global switch
 * instead.
 */
#include "puzzle/puzzle_progress.h"

#include "app/game_state.h"
#include "puzzle/level_catalogue.h"

#include "engine/platform/settings_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class PuzzleProgressTest : public ::testing::Test {
protected:
    void SetUp() override { store.openInMemory(); }

    // The levels open in `mode`, in order.
    std::vector<int> openLevels(PuzzleMode mode) {
        std::vector<int> open;
        for (int level = 1; level <= kPuzzleLevelCount; ++level)
            if (isLevelOpen(store, mode, level))
                open.push_back(level);
        return open;
    }

    stage::SettingsStore store;
};

TEST_F(PuzzleProgressTest, FreshInstallOpensLevel1InBothModesOnce) {
    EXPECT_TRUE(startPuzzleProgress(store));
    EXPECT_TRUE(store.getBoolForKey("fist_time"));
    for (PuzzleMode mode : {PuzzleMode::Normal, PuzzleMode::Master})
        EXPECT_EQ(openLevels(mode), std::vector<int>{1});
    for (int k = 0; k < kPuzzleLevelCount; ++k) {
        SCOPED_TRACE(k);
        // Key 0 belongs to level 1 and holds 0, so that level is open; the other levels get the
        // lock value 500 for both modes.
        EXPECT_EQ(store.getIntegerForKey(levelOpenKey(k)), k == 0 ? 0 : 500);
        EXPECT_EQ(store.getIntegerForKey(levelOpenTimerKey(k)), k == 0 ? 0 : 500);
        // Here 500 stands for no result yet: masterResult must turn it into an empty optional, not
        // a time.
        EXPECT_EQ(store.getFloatForKey(levelCompletTimerKey(k)), 500.0f);
        EXPECT_FALSE(masterResult(store, k + 1).has_value());
    }
    // Nothing past the last level is written.
    EXPECT_EQ(store.allValues().size(), 1u + 3u * static_cast<std::size_t>(kPuzzleLevelCount));

    // Progress made since is kept by every later start.
    recordPuzzleWin(store, PuzzleMode::Normal, 1, 0.0f);
    EXPECT_FALSE(startPuzzleProgress(store));
    EXPECT_EQ(openLevels(PuzzleMode::Normal), (std::vector<int>{1, 2}));
}

TEST_F(PuzzleProgressTest, OnlyTheLockValueClosesALevel) {
    struct Case {
        const char* what;
        std::optional<int> stored;
        bool open;
    };
    const Case cases[] = {
        {"locked", 500, false},
        {"opened by a win", 0, true},
        {"any other value", 7, true},
        {"never written", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage::SettingsStore fresh;
        fresh.openInMemory();
        // An empty optional leaves both keys unwritten, so the last case tests a missing key and
        // not a stored 0.
        if (c.stored) {
            fresh.setIntegerForKey(levelOpenKey(4), *c.stored);
            fresh.setIntegerForKey(levelOpenTimerKey(4), *c.stored);
        }
        EXPECT_EQ(isLevelOpen(fresh, PuzzleMode::Normal, 5), c.open);
        EXPECT_EQ(isLevelOpen(fresh, PuzzleMode::Master, 5), c.open);
    }
}

TEST_F(PuzzleProgressTest, AWinOpensTheNextLevelOfItsModeOnly) {
    startPuzzleProgress(store);
    recordPuzzleWin(store, PuzzleMode::Normal, 5, 0.0f);
    // Winning level 5 clears key 5, which is level 6. Levels 2 to 5 stay locked: recording a win
    // doesn't open the level that was won.
    EXPECT_EQ(store.getIntegerForKey(levelOpenKey(5)), 0);
    EXPECT_EQ(openLevels(PuzzleMode::Normal), (std::vector<int>{1, 6}));
    EXPECT_EQ(openLevels(PuzzleMode::Master), std::vector<int>{1});
    EXPECT_FALSE(masterResult(store, 5).has_value());

    recordPuzzleWin(store, PuzzleMode::Master, 2, 30.0f);
    EXPECT_EQ(store.getIntegerForKey(levelOpenTimerKey(2)), 0);
    EXPECT_EQ(openLevels(PuzzleMode::Master), (std::vector<int>{1, 3}));
    EXPECT_EQ(masterResult(store, 2), 30.0f);
    // A slower win still replaces the result.
    recordPuzzleWin(store, PuzzleMode::Master, 2, 40.0f);
    EXPECT_EQ(masterResult(store, 2), 40.0f);
    EXPECT_EQ(openLevels(PuzzleMode::Normal), (std::vector<int>{1, 6}));
}

TEST_F(PuzzleProgressTest, WinningTheLastLevelOpensNothingALevelReads) {
    startPuzzleProgress(store);
    recordPuzzleWin(store, PuzzleMode::Master, kPuzzleLevelCount, 12.0f);
    EXPECT_EQ(masterResult(store, kPuzzleLevelCount), 12.0f);
    // The win writes the key one past the last level's, which is kPuzzleLevelCount - 1, so the
    // list of open levels doesn't change.
    EXPECT_EQ(store.getIntegerForKey(levelOpenTimerKey(kPuzzleLevelCount)), 0);
    EXPECT_EQ(openLevels(PuzzleMode::Master), std::vector<int>{1});
}

TEST_F(PuzzleProgressTest, TheModeFollowsTheMasterSwitch) {
    // timer_work is a global that outlives the test, so its old value is put back. A failed EXPECT
    // doesn't return early, so the restoring line is still reached.
    const bool before = timer_work;
    timer_work = true;
    EXPECT_EQ(chosenPuzzleMode(), PuzzleMode::Master);
    timer_work = false;
    EXPECT_EQ(chosenPuzzleMode(), PuzzleMode::Normal);
    timer_work = before;
}

} // namespace
