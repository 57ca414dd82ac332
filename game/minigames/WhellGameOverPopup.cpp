/*
 * Builds the panel shown over a lost game: the dimmed backdrop, the board with score, best and two
 * buttons, and a celebration when the best is beaten. The score comes from the shared Var_Counter,
 * so it must still hold the finished game's points when the panel is created. Each button zeroes
 * it on the way out, then follows its own route.
 */
#include "minigames/WhellGameOverPopup.h"

#include "app/celebration.h"
#include "app/game_state.h"
#include "app/press.h"
#include "app/shared_effects.h"
#include "minigames/arcade_best.h"
#include "minigames/arcade_effects.h"
#include "minigames/arcade_popup.h"
#include "minigames/new_best_badge.h"

#include "engine/scene/label.h"
#include "engine/scene/sprite.h"

#include <string>

namespace {

constexpr ScreenInput kInput = {
    .style = InputStyle::AllInput,
    .swallowsTouches = true,
    .cancel = CancelHandling::Log,
};

// Taps on the popup are ignored this long after it shows.
constexpr float kOpenLock = 0.7f;
constexpr float kSparkleCadence = 0.25f;
constexpr int kSparkleZ = 15;
constexpr Squash kPress{.seconds = 0.25f, .bounces = true};

constexpr Route kRetry = route(ScreenId::WhellGameOverPopup, Exit::Retry);
constexpr Route kHome = route(ScreenId::WhellGameOverPopup, Exit::Home);

} // namespace

WhellGameOverPopup::WhellGameOverPopup() : Screen(kInput) {}

bool WhellGameOverPopup::init() {
    if (!ScreenLayer::init())
        return false;

    const PopupDimmers dimmers = addPopupDimmers(this, Visible_Center);
    TransparentBg_Sprite = dimmers.first;
    coverVisibleArea({dimmers.first, dimmers.second});
    setBusyNode(TransparentBg_Sprite);

    create_WhellGameOverPopup();

    // Needs the board built first, since the tap entries take the button nodes from it.
    addTaps();
    return true;
}

void WhellGameOverPopup::addTaps() {
    auto leaving = [this](stage::Node* button, const Route& to) {
        // Button and route are captured by value, so the closure stays valid after addTaps
        // returns.
        return [this, button, to] {
            tap_Sound();
            Var_Counter = 0;
            Tap_Effect(button);
            leaveBy(to);
        };
    };
    taps().add({.node = Board.retry, .act = leaving(Board.retry, kRetry)});
    taps().add({.node = Board.home, .act = leaving(Board.home, kHome)});
}

void WhellGameOverPopup::create_WhellGameOverPopup() {
    const std::string& key = dodoroRudadoBestKeyInPlay();
    // The board first shows the old best. With 9 stored and a score of 12 it reads 9, then the
    // store below takes 12 and the label is rewritten from it.
    Board = addGameOverBoard(this, Visible_Size.width, Var_Counter, storedBest(key));

    if (storeBestIfBeaten(key, Var_Counter)) {
        fireCelebrationSparkles(this, Sparkle_Particle, 0.0f, kSparkleCadence, kSparkleZ);
        popNewBestBadge(this, kBoardBadgeAt, kSparkleCadence);
        // What the store now holds, as the next game will read it.
        Board.best->setString(std::to_string(storedBest(key)));
    }

    makeBusy(kOpenLock);
}

void WhellGameOverPopup::Tap_Effect(stage::Node* node) {
    pressThen(node, kPress);
}

// The play scene below hears the same key and leaves.
void WhellGameOverPopup::onBackKey() {
    TouchOff();
}
