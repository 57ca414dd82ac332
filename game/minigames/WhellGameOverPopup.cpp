#include "minigames/WhellGameOverPopup.h"

#include "app/game_state.h"
#include "minigames/WhellPlayArea.h"
#include "screens/LevelScreenWhell.h"

#include "engine/action/actions.h"
#include "engine/core/director.h"
#include "engine/platform/audio.h"
#include "engine/platform/settings_store.h"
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
constexpr float kDimScale = 1.4f;

const stage::Color4B kScoreOutline{55, 145, 207, 255};

stage::Sprite* addSprite(stage::Node* parent, const char* file, stage::Vec2 at) {
    stage::Sprite* sprite = stage::Sprite::create(file);
    sprite->setPosition(at);
    sprite->setScale(1.0f);
    parent->addChild(sprite);
    return sprite;
}

stage::Label* addNumber(stage::Node* parent, int value, stage::Vec2 at) {
    stage::Label* label = stage::Label::createWithTTF("0", "Shrikhand-Regular.ttf", 50.0f);
    label->setPosition(at);
    label->enableOutline(kScoreOutline, 3);
    label->setString(std::to_string(value));
    parent->addChild(label);
    return label;
}

} // namespace

WhellGameOverPopup::WhellGameOverPopup() : Screen(kInput) {}

bool WhellGameOverPopup::init() {
    if (!ScreenLayer::init())
        return false;

    Visible_Size = stage::Director::shared().visibleSize();
    Visible_Center = stage::Vec2(Visible_Size.width / 2.0f, Visible_Size.height / 2.0f);
    TransparentBg_Sprite = addSprite(this, "TransparentBg.png", Visible_Center);
    TransparentBg_Sprite->setScale(kDimScale);
    addSprite(this, "TransparentBg.png", Visible_Center)->setScale(kDimScale);
    setBusyNode(TransparentBg_Sprite);

    create_WhellGameOverPopup();
    return true;
}

void WhellGameOverPopup::create_WhellGameOverPopup() {
    GameOver_Sprite = addSprite(this, "GameOver.png", {Visible_Size.width / 2.0f, 820.0f});
    Home_Btn = addSprite(this, "HomeBtn.png", {240.0f, 235.0f});
    Retry_Btn = addSprite(this, "RetryBtn.png", {526.0f, 235.0f});
    YourScore_Sprite = addSprite(this, "YourScore.png", {384.0f, 590.0f});
    Score_Label = addNumber(this, Var_Counter, {384.0f, 540.0f});
    HighScoreLbl_Sprite = addSprite(this, "High-Scorelbl.png", {384.0f, 455.0f});

    stage::SettingsStore& store = stage::SettingsStore::shared();
    const std::string& key = High_Score11[WhichLevel];
    Best_Label = addNumber(this, store.getIntegerForKey(key), {384.0f, 405.0f});

    // Only a strictly higher score is a new best.
    if (store.getIntegerForKey(key) < Var_Counter) {
        store.setIntegerForKey(key, Var_Counter);
        store.flush();
        Best_Label->setString(std::to_string(store.getIntegerForKey(key)));
    }

    makeBusy(kOpenLock);
}

bool WhellGameOverPopup::onTouchBegan(stage::Touch*) {
    if (Retry_Btn->getBoundingBox().contains(Touch_Point)) {
        stage::Audio::shared().playEffect("Tap Button SFX.mp3", false, 1.0f, 0.0f, 1.0f);
        Var_Counter = 0;
        Tap_Effect(Retry_Btn);
        leaveTo(WhellPlayArea::createScene(), 1.0f);
    } else if (Home_Btn->getBoundingBox().contains(Touch_Point)) {
        stage::Audio::shared().playEffect("Tap Button SFX.mp3", false, 1.0f, 0.0f, 1.0f);
        Var_Counter = 0;
        Tap_Effect(Home_Btn);
        leaveTo(LevelScreenWhell::createScene(), 1.0f);
    }
    return true;
}

void WhellGameOverPopup::Tap_Effect(stage::Node* node) {
    node->runAction(stage::Sequence::create({
        stage::ScaleTo::create(0.25f, 0.9f),
        stage::Ease::backOut(stage::ScaleTo::create(0.25f, 1.0f)),
    }));
}

// The play scene below hears the same key and leaves.
void WhellGameOverPopup::onBackKey() {
    TouchOff();
}
