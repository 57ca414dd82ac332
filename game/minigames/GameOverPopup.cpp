#include "minigames/GameOverPopup.h"

#include "app/game_state.h"
#include "app/press.h"
#include "app/shared_effects.h"
#include "minigames/arcade_best.h"
#include "minigames/arcade_popup.h"

#include "engine/scene/sprite.h"

namespace {

constexpr ScreenInput kInput = {
    .style = InputStyle::AllInput,
    .swallowsTouches = true,
    .cancel = CancelHandling::Log,
};

// Taps on the popup the moment it shows are ignored.
constexpr float kOpeningLock = 0.2f;

constexpr Route kRetry = route(ScreenId::GameOverPopup, Exit::Retry);
constexpr Route kHome = route(ScreenId::GameOverPopup, Exit::Home);

} // namespace

GameOverPopup::GameOverPopup() : Screen(kInput) {}

bool GameOverPopup::init() {
    if (!ScreenLayer::init())
        return false;
    const PopupDimmers dimmers = addPopupDimmers(this, Visible_Center);
    TransparentBg_Sprite = dimmers.first;
    coverVisibleArea({dimmers.first, dimmers.second});
    setBusyNode(TransparentBg_Sprite);
    create_GameOverPopup();

    addTaps();
    return true;
}

void GameOverPopup::addTaps() {
    // The play scene below never hears a touch: the popup swallows every one. The first button pressed
    // switches input off, so a second finger in the same frame presses nothing.
    taps().add({.node = Board.retry, .act = [this] {
                    Tap_Sound();
                    Tap_Effect(Board.retry);
                    leaveBy(kRetry);
                }});
    taps().add({.node = Board.home, .act = [this] {
                    Tap_Sound();
                    Tap_Effect(Board.home);
                    leaveBy(kHome);
                }});
}

void GameOverPopup::create_GameOverPopup() {
    // Only the play scene builds the popup, and it has a difficulty 1..3.
    const int best = WhichLevel >= 1 && WhichLevel <= 3 ? storedBest(High_Score[WhichLevel]) : 0;
    // PlayArea::gameOver stores a beaten best before it adds this popup, so after a record game
    // the score and the best read the same.
    Board = addGameOverBoard(this, Visible_Size.width, var_ScoreCounter, best);
    makeBusy(kOpeningLock);
}

void GameOverPopup::onBackKey() {
    // The play scene's own handler leaves in the same key pass.
    TouchOff();
}

void GameOverPopup::Tap_Effect(stage::Node* node) {
    pressThen(node, {.seconds = 0.25f, .bounces = true});
}

void GameOverPopup::Tap_Sound() {
    tap_Sound();
}
