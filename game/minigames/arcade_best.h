#pragma once

#include <string>

// Best scores of the arcade games in the settings store (a missing key reads 0).

int storedBest(const std::string& key);

// Stores `score` under `key` and flushes the store when it beats the stored best; an equal score
// changes nothing, and so does an empty key. Returns whether it stored.
bool storeBestIfBeaten(const std::string& key, int score);

// The Dodoro Rudado best-score key of the difficulty in play (`WhichLevel` 1..3 in `High_Score11`);
// empty for any other level.
const std::string& dodoroRudadoBestKeyInPlay();
