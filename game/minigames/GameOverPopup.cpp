#include "minigames/GameOverPopup.h"

#include "app/game_state.h"
#include "app/scene_fade.h"
#include "app/shared_effects.h"
#include "minigames/PlayArea.h"
#include "minigames/arcade_best.h"
#include "minigames/arcade_effects.h"
#include "minigames/arcade_popup.h"
#include "screens/LevelScreenWhell.h"

#include "engine/core/director.h"
#include "engine/scene/sprite.h"

namespace {

constexpr ScreenInput kInput = {
    .style = InputStyle::AllInput,
    .swallowsTouches = true,
    .cancel = CancelHandling::Log,
};

// Taps on the popup the moment it shows are ignored.
constexpr float kOpeningLock = 0.2f;

} // namespace

GameOverPopup::GameOverPopup() : Screen(kInput) {}

bool GameOverPopup::init() {
    if (!ScreenLayer::init())
        return false;
    Visible_Size = stage::Director::shared().visibleSize();
    Visible_Center = stage::Vec2(Visible_Size.width / 2.0f, Visible_Size.height / 2.0f);
    TransparentBg_Sprite = addPopupDimmers(this, Visible_Center);
    setBusyNode(TransparentBg_Sprite);
    create_GameOverPopup();
    return true;
}

void GameOverPopup::create_GameOverPopup() {
    // Only the play scene builds the popup, and it has a difficulty 1..3.
    const int best = WhichLevel >= 1 && WhichLevel <= 3 ? storedBest(High_Score[WhichLevel]) : 0;
    Board = addGameOverBoard(this, Visible_Size.width, var_ScoreCounter, best);
    makeBusy(kOpeningLock);
}

bool GameOverPopup::onTouchBegan(stage::Touch*) {
    if (Board.retry->getBoundingBox().contains(Touch_Point)) {
        Tap_Sound();
        Tap_Effect(Board.retry);
        fadeOut(1.0f, &PlayArea::createScene);
    } else if (Board.home->getBoundingBox().contains(Touch_Point)) {
        Tap_Sound();
        Tap_Effect(Board.home);
        fadeOut(1.0f, &LevelScreenWhell::createScene);
    }
    return true;
}

void GameOverPopup::onBackKey() {
    // The play scene's own handler leaves in the same key pass.
    TouchOff();
}

void GameOverPopup::Tap_Effect(stage::Node* node) {
    pressButton(node, 0.25f);
}

void GameOverPopup::Tap_Sound() {
    tap_Sound();
}
