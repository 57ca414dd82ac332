#include "screens/LevelScreenWhell.h"

#include "app/CommonClass.h"
#include "app/content_name.h"
#include "app/game_state.h"
#include "app/scene_fade.h"
#include "app/shared_effects.h"
#include "minigames/Crsy_Circle.h"
#include "minigames/PlayArea.h"
#include "minigames/WhellPlayArea.h"
#include "screens/MainLevleScreen.h"

#include "engine/action/actions.h"
#include "engine/core/director.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"

#include <string>

namespace {

constexpr ScreenInput kInput = {
    .style = InputStyle::AllInput,
    .cancel = CancelHandling::Log,
};

struct Banner {
    const char* title;
    stage::Color3B tint;
};
// By ChoiseLevel 1..3.
constexpr std::array<Banner, 3> kBanners = {{
    {"Dodoro Rudado", {209, 83, 130}},
    {"Didiv Urez", {110, 91, 204}},
    {"Doruz Eriri", {255, 108, 0}},
}};

constexpr std::array<const char*, 3> kDifficulties = {"Easy", "Medium", "Hard"};
constexpr std::array<stage::Vec2, 3> kButtonAt = {{{157.0f, 766.0f}, {257.0f, 526.0f}, {357.0f, 286.0f}}};
constexpr std::array<stage::Vec2, 3> kLabelAt = {{{345.0f, 766.0f}, {457.0f, 526.0f}, {551.0f, 286.0f}}};
constexpr float kButtonScale = 0.68f;

stage::Action* press(float down, float up) {
    return stage::Sequence::create({
        stage::ScaleTo::create(0.2f, down),
        stage::Ease::backOut(stage::ScaleTo::create(0.2f, up)),
    });
}

} // namespace

LevelScreenWhell::LevelScreenWhell() : Screen(kInput) {}

bool LevelScreenWhell::init() {
    if (!ScreenLayer::init())
        return false;

    Visible_Size = stage::Director::shared().visibleSize();
    Visible_Center = stage::Vec2(Visible_Size.width / 2.0f, Visible_Size.height / 2.0f);

    Bg_Sprite = stage::Sprite::create("LevelBg.png");
    Bg_Sprite->setPosition(Visible_Center);
    Bg_Sprite->setScale(1.0f);
    addChild(Bg_Sprite, 0);
    setBusyNode(Bg_Sprite);

    create_playarea();

    // Every arrival, also when a game comes back here.
    CommonClass::FullAd();

    Home_Btn = stage::Sprite::create("HomeBtn.png");
    Home_Btn->setPosition(69.0f, 958.0f + static_cast<float>(i5_Height1));
    Home_Btn->setScale(1.0f);
    addChild(Home_Btn, 10);

    stage::Sprite* banner = stage::Sprite::create("LevelRedirect.png");
    banner->setPosition(384.0f, 974.0f);
    addChild(banner);
    stage::Size size = banner->getContentSize();
    stage::Label* title = stage::Label::createWithTTF("", "Shrikhand-Regular.ttf", 65.0f);
    title->setPosition(size.width / 2.0f, size.height / 2.0f);
    banner->addChild(title);
    if (ChoiseLevel >= 1 && ChoiseLevel <= 3) {
        const Banner& chosen = kBanners[static_cast<std::size_t>(ChoiseLevel - 1)];
        banner->setColor(chosen.tint);
        title->setString(chosen.title);
    }

    if (isIphone5Done) {
        setScaleY(0.8f);
        Bg_Sprite->setScaleY(1.25f);
    }
    return true;
}

void LevelScreenWhell::create_playarea() {
    for (std::size_t i = 0; i < Level_Btn.size(); ++i) {
        int k = static_cast<int>(i) + 1;
        stage::Sprite* button = stage::Sprite::create("UIPlayBtn.png");
        button->setPosition(384.0f, 4700.0f);
        button->setScale(kButtonScale);
        addChild(button);

        stage::Size size = button->getContentSize();
        stage::Sprite* circle = stage::Sprite::create(numberedName("ColorCircle_%d.png", k));
        circle->setPosition(size.width / 2.0f, size.height / 2.0f);
        circle->setScale(0.48f);
        circle->setRotation(0.0f);
        button->addChild(circle);
        circle->runAction(stage::RepeatForever::create(stage::RotateBy::create(2.0f, 360.0f)));

        stage::Label* label =
            stage::Label::createWithTTF("", "Shrikhand-Regular.ttf", k == 2 ? 50.0f : 60.0f);
        label->enableOutline(stage::Color4B(55, 145, 207, 255), 3);
        addChild(label);

        Level_Btn[i] = button;
        Level_Label[i] = label;
    }
    for (std::size_t i = 0; i < Level_Btn.size(); ++i) {
        Level_Btn[i]->setPosition(kButtonAt[i]);
        Level_Label[i]->setString(kDifficulties[i]);
        Level_Label[i]->setPosition(kLabelAt[i]);
    }
}

bool LevelScreenWhell::onTouchBegan(stage::Touch*) {
    if (Home_Btn->getBoundingBox().contains(Touch_Point)) {
        TouchOff();
        tap_Sound();
        Home_Btn->runAction(press(0.9f, 1.0f));
        fadeOut(1.0f, &MainLevleScreen::createScene);
        return true;
    }
    for (std::size_t i = 0; i < Level_Btn.size(); ++i) {
        if (Level_Btn[i]->getBoundingBox().contains(Touch_Point) ||
            Level_Label[i]->getBoundingBox().contains(Touch_Point)) {
            StartGame(static_cast<int>(i) + 1);
            break;
        }
    }
    return true;
}

void LevelScreenWhell::StartGame(int difficulty) {
    // Only reached through the mini-game menu, which always sets a game.
    if (ChoiseLevel < 1 || ChoiseLevel > 3)
        return;
    auto index = static_cast<std::size_t>(difficulty - 1);
    TouchOff();
    tap_Sound();
    Level_Btn[index]->runAction(press(0.58f, kButtonScale));
    Level_Label[index]->runAction(press(0.9f, 1.0f));
    switch (ChoiseLevel) {
    case 1:
        WhichLevel = difficulty;
        fadeOut(1.0f, &WhellPlayArea::createScene);
        break;
    case 2:
        WhichLevel = difficulty;
        fadeOut(1.0f, &PlayArea::createScene);
        break;
    case 3:
        // Doruz Eriri numbers its variants 1 easy, 3 medium, 2 hard.
        choise_cirlce = difficulty == 2 ? 3 : difficulty == 3 ? 2 : 1;
        fadeOut(0.5f, &Crsy_Circle::createScene);
        break;
    }
}

void LevelScreenWhell::onBackKey() {
    leaveTo(&MainLevleScreen::createScene, 1.0f);
}
