#pragma once

#include <optional>

namespace stage {
class SettingsStore;
} // namespace stage

// What the puzzle keeps between runs, per mode: which levels are open and, in master mode, how many
// countdown ticks the last win of each level took. The mode select starts it, the play scene records
// wins and the level select reads it. Levels are numbered 1..kPuzzleLevelCount.

// Normal mode, or master mode against the countdown (`timer_work`); each keeps its own progress.
enum class PuzzleMode { Normal, Master };

// The mode the mode select picked last.
PuzzleMode chosenPuzzleMode();

// The stored lock of a closed level; any other value is an open level.
inline constexpr int kLevelLocked = 500;
// The stored master-mode result of a level not yet won in that mode.
inline constexpr float kNoMasterResult = 500.0f;

// A fresh install ("fist_time" reads false): marks the first run done, locks every level of both modes
// with no result, then opens level 1 in both. Later calls change nothing. True when it wrote.
bool startPuzzleProgress(stage::SettingsStore& store);

bool isLevelOpen(stage::SettingsStore& store, PuzzleMode mode, int level);

// The ticks the last master-mode win of `level` took; none before its first such win.
std::optional<float> masterResult(stage::SettingsStore& store, int level);

// A win of `level`: the next level opens in `mode` (a win of the last level opens nothing any level
// reads). In master mode `ticksUsed` becomes the level's result, even when slower than the one before.
void recordPuzzleWin(stage::SettingsStore& store, PuzzleMode mode, int level, float ticksUsed);
