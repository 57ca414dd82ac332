/*
 * Fixes the start values of the game's globals and the exact text of its settings keys. The reset
 * test checks the start values, changes every one of them, resets and checks again with the same
 * helper, so a new global belongs in both the helper and the changes. Stored values are found by
 * their keys, so changing a key's text would cut players off from what they saved.
 */
#include "app/game_state.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Several start values are neither zero nor false, such as i5_Height1 at 80 and Music on, so a
// reset cannot simply clear everything.
void expectStartValues() {
    EXPECT_EQ(WhichLevel, 0);
    EXPECT_EQ(ChoiseLevel, 0);
    EXPECT_EQ(choise_cirlce, 1);
    EXPECT_FALSE(timer_work);
    EXPECT_TRUE(Music);
    EXPECT_FALSE(mainscrren);
    EXPECT_FALSE(isIphone5);
    EXPECT_EQ(i5_Height, 0);
    EXPECT_EQ(i5_Height1, 80);
    EXPECT_TRUE(isIphone5Done);
    EXPECT_EQ(var_ScoreCounter, 0);
    EXPECT_EQ(Var_Counter, 0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(High_Score[i], "") << i;
        EXPECT_EQ(High_Score11[i], "") << i;
    }
    EXPECT_FALSE(isPopupTap);
    EXPECT_EQ(settting, nullptr);
}

TEST(GameState, ResetRestoresEveryStartValue) {
    resetGameState();
    expectStartValues();

    // What a session of play leaves behind: start-up layout, a master-mode puzzle, both best-score
    // tables filled, music off, the exit prompt confirmed.
    WhichLevel = 17;
    ChoiseLevel = 3;
    choise_cirlce = 2;
    timer_work = true;
    Music = false;
    mainscrren = true;
    isIphone5 = true;
    i5_Height = 120;
    i5_Height1 = 5;
    isIphone5Done = false;
    var_ScoreCounter = 42;
    Var_Counter = 9;
    for (int i = 0; i < 10; ++i) {
        High_Score[i] = "x";
        High_Score11[i] = "y";
    }
    isPopupTap = true;
    // Only a pointer that is not null is needed here. It points to an int and must never be
    // followed.
    settting = reinterpret_cast<settingpenal*>(&WhichLevel);

    resetGameState();
    expectStartValues();
}

TEST(GameState, StoredKeyNames) {
    struct Case {
        std::string key;
        std::string expected;
    };
    // Numbers are added without padding. dodoroRudadoBestKey puts a 2 after its number, so 1 gives
    // key12 where didivUrezBestKey gives key1.
    const Case cases[] = {
        {kFistTimeKey, "fist_time"},
        {kSpeedKey, "speed"},
        {kPosterNoKey, "PosterNo"},
        {kAdScaleRatioKey, "AdScaleRatio"},
        {kIsAdLoadedKey, "isAdLoaded"},
        {levelOpenKey(0), "Level_Open0"},
        {levelOpenKey(19), "Level_Open19"},
        {levelOpenTimerKey(0), "Level_Open_Timer0"},
        {levelOpenTimerKey(20), "Level_Open_Timer20"},
        {levelCompletTimerKey(7), "Level_complet_timer7"},
        {levelCompletTimerKey(13), "Level_complet_timer13"},
        {didivUrezBestKey(1), "key1"},
        {didivUrezBestKey(2), "key2"},
        {didivUrezBestKey(3), "key3"},
        {dodoroRudadoBestKey(1), "key12"},
        {dodoroRudadoBestKey(2), "key22"},
        {dodoroRudadoBestKey(3), "key32"},
        {highScoreKey(1), "High_Score_1"},
        {highScoreKey(3), "High_Score_3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.key, c.expected);
    }
}

} // namespace
