/*
 * Defines the globals through which screens hand each other the chosen mode, level and scores, and
 * builds the settings keys by appending numbers to fixed prefixes. Nothing here reads or writes
 * the store.
 */
#include "app/game_state.h"

int WhichLevel = 0;
int ChoiseLevel = 0;
int choise_cirlce = 1;
bool timer_work = false;
bool Music = true;
bool mainscrren = false;
bool isIphone5 = false;
int i5_Height = 0;
int i5_Height1 = 80;
bool isIphone5Done = true;
int var_ScoreCounter = 0;
int Var_Counter = 0;
std::string High_Score[10];
std::string High_Score11[10];
bool isPopupTap = false;
settingpenal* settting = nullptr;

// Repeats the initial values of the definitions above by hand, so a changed default has to be
// changed in both places.
void resetGameState() {
    WhichLevel = 0;
    ChoiseLevel = 0;
    choise_cirlce = 1;
    timer_work = false;
    Music = true;
    mainscrren = false;
    isIphone5 = false;
    i5_Height = 0;
    i5_Height1 = 80;
    isIphone5Done = true;
    var_ScoreCounter = 0;
    Var_Counter = 0;
    for (int i = 0; i < 10; ++i) {
        High_Score[i].clear();
        High_Score11[i].clear();
    }
    isPopupTap = false;
    settting = nullptr;
}

std::string levelOpenKey(int k) {
    return "Level_Open" + std::to_string(k);
}

std::string levelOpenTimerKey(int k) {
    return "Level_Open_Timer" + std::to_string(k);
}

std::string levelCompletTimerKey(int k) {
    return "Level_complet_timer" + std::to_string(k);
}

std::string didivUrezBestKey(int difficulty) {
    return "key" + std::to_string(difficulty);
}

// The trailing 2 separates the two mini-games: difficulty 1 gives "key12" here and "key1" above.
// Difficulty 12 above would collide with it.
std::string dodoroRudadoBestKey(int difficulty) {
    return "key" + std::to_string(difficulty) + "2";
}

std::string highScoreKey(int variant) {
    return "High_Score_" + std::to_string(variant);
}
