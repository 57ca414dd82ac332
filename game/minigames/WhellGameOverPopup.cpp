#include "minigames/WhellGameOverPopup.h"

#include "app/celebration.h"
#include "app/game_state.h"
#include "app/shared_effects.h"
#include "minigames/WhellPlayArea.h"
#include "minigames/arcade_best.h"
#include "minigames/arcade_effects.h"
#include "minigames/arcade_popup.h"
#include "minigames/new_best_badge.h"
#include "screens/LevelScreenWhell.h"

#include "engine/core/director.h"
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
constexpr float kPressHalf = 0.25f;

} // namespace

WhellGameOverPopup::WhellGameOverPopup() : Screen(kInput) {}

bool WhellGameOverPopup::init() {
    if (!ScreenLayer::init())
        return false;

    Visible_Size = stage::Director::shared().visibleSize();
    Visible_Center = stage::Vec2(Visible_Size.width / 2.0f, Visible_Size.height / 2.0f);
    TransparentBg_Sprite = addPopupDimmers(this, Visible_Center);
    setBusyNode(TransparentBg_Sprite);

    create_WhellGameOverPopup();
    return true;
}

void WhellGameOverPopup::create_WhellGameOverPopup() {
    const std::string& key = WhellPlayArea::bestKeyName();
    Board = addGameOverBoard(this, Visible_Size.width, Var_Counter, storedBest(key));

    if (storeBestIfBeaten(key, Var_Counter)) {
        fireCelebrationSparkles(this, Sparkle_Particle, 0.0f, kSparkleCadence, kSparkleZ);
        popNewBestBadge(this, kBoardBadgeAt, kSparkleCadence);
        // What the store now holds, as the next game will read it.
        Board.best->setString(std::to_string(storedBest(key)));
    }

    makeBusy(kOpenLock);
}

bool WhellGameOverPopup::onTouchBegan(stage::Touch*) {
    if (Board.retry->getBoundingBox().contains(Touch_Point)) {
        tap_Sound();
        Var_Counter = 0;
        Tap_Effect(Board.retry);
        leaveTo(WhellPlayArea::createScene(), 1.0f);
    } else if (Board.home->getBoundingBox().contains(Touch_Point)) {
        tap_Sound();
        Var_Counter = 0;
        Tap_Effect(Board.home);
        leaveTo(LevelScreenWhell::createScene(), 1.0f);
    }
    return true;
}

void WhellGameOverPopup::Tap_Effect(stage::Node* node) {
    pressButton(node, kPressHalf);
}

// The play scene below hears the same key and leaves.
void WhellGameOverPopup::onBackKey() {
    TouchOff();
}
