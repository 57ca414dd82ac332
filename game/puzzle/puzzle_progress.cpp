/*
 * Keeps the puzzle's unlocks and master-mode results in the settings store, with a separate set of
 * keys for each mode. `startPuzzleProgress` writes the starting values that `isLevelOpen` and
 * `masterResult` later compare against, and `recordPuzzleWin` overwrites them. Callers pass levels
 * counted from 1, while the keys count from 0.
 */
#include "puzzle/puzzle_progress.h"

#include "app/game_state.h"
#include "puzzle/level_catalogue.h"

#include "engine/platform/settings_store.h"

#include <string>

PuzzleMode chosenPuzzleMode() {
    return timer_work ? PuzzleMode::Master : PuzzleMode::Normal;
}

bool startPuzzleProgress(stage::SettingsStore& store) {
    if (store.getBoolForKey(kFistTimeKey))
        return false;
    store.setBoolForKey(kFistTimeKey, true);
    for (int k = 0; k < kPuzzleLevelCount; ++k) {
        store.setIntegerForKey(levelOpenKey(k), kLevelLocked);
        store.setIntegerForKey(levelOpenTimerKey(k), kLevelLocked);
        store.setFloatForKey(levelCompletTimerKey(k), kNoMasterResult);
    }
    // Any value but `kLevelLocked` reads as open, so 0 unlocks the first level after the loop has
    // locked them all.
    store.setIntegerForKey(levelOpenKey(0), 0);
    store.setIntegerForKey(levelOpenTimerKey(0), 0);
    // No flush of its own: the store writes it at the end of this frame.
    return true;
}

bool isLevelOpen(stage::SettingsStore& store, PuzzleMode mode, int level) {
    const int k = level - 1;
    const std::string key = mode == PuzzleMode::Master ? levelOpenTimerKey(k) : levelOpenKey(k);
    return store.getIntegerForKey(key) != kLevelLocked;
}

std::optional<float> masterResult(stage::SettingsStore& store, int level) {
    const float ticks = store.getFloatForKey(levelCompletTimerKey(level - 1));
    // Exact comparison works because the marker is the whole number 500, which a float holds
    // exactly.
    if (ticks == kNoMasterResult)
        return std::nullopt;
    return ticks;
}

void recordPuzzleWin(stage::SettingsStore& store, PuzzleMode mode, int level, float ticksUsed) {
    // The keys count from 0, so the next level's key has the index of the level just won.
    if (mode == PuzzleMode::Master) {
        // Winning level 3 stores its ticks under index 2 and opens index 3, which is level 4.
        store.setFloatForKey(levelCompletTimerKey(level - 1), ticksUsed);
        store.setIntegerForKey(levelOpenTimerKey(level), 0);
    } else {
        store.setIntegerForKey(levelOpenKey(level), 0);
    }
}
