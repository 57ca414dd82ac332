/*
 * Reads and writes best scores in the settings store and picks the key of the difficulty in play
 * from the shared High_Score11 table.
 */
#include "minigames/arcade_best.h"

#include "app/game_state.h"

#include "engine/platform/settings_store.h"

int storedBest(const std::string& key) {
    return stage::SettingsStore::shared().getIntegerForKey(key);
}

bool storeBestIfBeaten(const std::string& key, int score) {
    if (key.empty() || score <= storedBest(key))
        return false;
    stage::SettingsStore& store = stage::SettingsStore::shared();
    store.setIntegerForKey(key, score);
    store.flush();
    return true;
}

const std::string& dodoroRudadoBestKeyInPlay() {
    // Static because a reference to it is returned.
    static const std::string none;
    return WhichLevel >= 1 && WhichLevel <= 3 ? High_Score11[WhichLevel] : none;
}
