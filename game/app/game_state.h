#pragma once

#include <string>

// Process-wide state shared by the screens. Nothing here is saved: what must outlive the process
// goes to the settings store under the keys below.

class settingpenal;

// Puzzle level 1..20, mini-game difficulty 1..3 or salon page 0..1, depending on the mode.
extern int WhichLevel;
// Mini-game picked in the mini-game menu: 1 Dodoro Rudado, 2 Didiv Urez, 3 Doruz Eriri.
extern int ChoiseLevel;
// Doruz Eriri variant: 1 easy, 3 medium, 2 hard.
extern int choise_cirlce;
// Puzzle master mode: a countdown runs and the master-mode progress keys are used.
extern bool timer_work;
extern bool Music;
// The title screen has been reached in this process.
extern bool mainscrren;
extern bool isIphone5;
extern int i5_Height;
extern int i5_Height1;
extern bool isIphone5Done;
// Didiv Urez score.
extern int var_ScoreCounter;
// Dodoro Rudado score.
extern int Var_Counter;
// Best-score key names indexed by difficulty (entries 1..3): Didiv Urez, then Dodoro Rudado.
extern std::string High_Score[10];
extern std::string High_Score11[10];
// The last answer to the exit prompt was the confirm button.
extern bool isPopupTap;
// The settings panel of the salon scene built last.
extern settingpenal* settting;

// Puts every global back to its value at process start.
void resetGameState();

// Stored keys. The puzzle keys take the level's index k = level - 1.
inline constexpr char kFistTimeKey[] = "fist_time";
inline constexpr char kSpeedKey[] = "speed";
inline constexpr char kPosterNoKey[] = "PosterNo";
inline constexpr char kAdScaleRatioKey[] = "AdScaleRatio";
inline constexpr char kIsAdLoadedKey[] = "isAdLoaded";

// Normal-mode lock: "Level_Open%d".
std::string levelOpenKey(int k);
// Master-mode lock: "Level_Open_Timer%d".
std::string levelOpenTimerKey(int k);
// Master-mode result: "Level_complet_timer%d".
std::string levelCompletTimerKey(int k);
// Didiv Urez best score per difficulty 1..3: "key1".."key3".
std::string didivUrezBestKey(int difficulty);
// Dodoro Rudado best score per difficulty 1..3: "key12", "key22", "key32".
std::string dodoroRudadoBestKey(int difficulty);
// Doruz Eriri best score per variant (choise_cirlce): "High_Score_%d".
std::string highScoreKey(int variant);
