#include "screens/Level_screen.h"

#include "app/game_state.h"
#include "app/scene_fade.h"
#include "app/shared_effects.h"
#include "salon/Dressup_Boy.h"
#include "salon/Make_NEW_Beard.h"
#include "screens/Main_Screen.h"
#include "screens/Main_Screen1.h"

#include "engine/action/actions.h"
#include "engine/core/director.h"
#include "engine/scene/sprite.h"

namespace {

constexpr ScreenInput kInput = {
    .style = InputStyle::AllInput,
    .cancel = CancelHandling::Log,
};

constexpr std::uint8_t kLit = 255;
constexpr std::uint8_t kDimmed = 150;
const stage::Vec2 kPageShown(377.0f, 520.0f);
const stage::Vec2 kPageRight(1377.0f, 520.0f);
const stage::Vec2 kPageLeft(-623.0f, 520.0f);
constexpr float kSlideSeconds = 1.0f;
// Shorter than the slide: the next flip may start while the pages still settle.
constexpr float kFlipBusySeconds = 0.8f;
// Both outlast the fade that follows.
constexpr float kHomeBusySeconds = 13.0f;
constexpr float kPageBusySeconds = 25.0f;

constexpr float kFadeSeconds = 1.0f;

stage::Action* press(stage::Action* then = nullptr) {
    std::vector<stage::Action*> steps = {stage::ScaleTo::create(0.2f, 0.9f),
                                         stage::ScaleTo::create(0.2f, 1.0f)};
    if (then)
        steps.push_back(then);
    return stage::Sequence::create(steps);
}

stage::Action* slide(stage::IntervalAction* move) {
    return stage::Ease::elasticOut(move, 1.0f);
}

} // namespace

Level_screen::Level_screen() : Screen(kInput) {}

bool Level_screen::init() {
    if (!ScreenLayer::init())
        return false;

    Visible_Size = stage::Director::shared().visibleSize();
    Visible_Center = stage::Vec2(Visible_Size.width / 2.0f, Visible_Size.height / 2.0f);
    Page_No = 0;

    Bg_Sprite = createSprite(this, "Lv_bg.png", Visible_Center, 0, 1.0f, 1.0f);
    setBusyNode(Bg_Sprite);

    MiniGame_Btn = stage::Button::create("MiniGameBtn.png", "MiniGameBtn.png");
    MiniGame_Btn->setPosition(699.0f, 958.0f + static_cast<float>(i5_Height));
    addChild(MiniGame_Btn, 20);
    stage::Size button = MiniGame_Btn->getContentSize();
    stage::Sprite* spinner = stage::Sprite::create("playarea_circle_3.png");
    spinner->setPosition(button.width / 2.0f, button.height / 2.0f);
    spinner->setScale(0.3f);
    MiniGame_Btn->addChild(spinner, 0);
    spinner->setRotation(0.0f);
    spinner->runAction(stage::RepeatForever::create(stage::RotateBy::create(2.0f, 360.0f)));
    MiniGame_Btn->setTag(1);
    MiniGame_Btn->addTouchEventListener(
        [this](stage::Button* sender, stage::Button::TouchEventType type) { HomeOrMininGame(sender, type); });

    for (std::size_t p = 0; p < Page_Sprite.size(); ++p) {
        std::string name = "Levle_" + std::to_string(p + 1) + ".png";
        Page_Sprite[p] = createSprite(this, name, {100000.0f, 100000.0f}, 0, 1.0f, 1.0f);
        Page_Sprite[p]->setPosition(kPageRight);
    }

    Prv_Btn = createSprite(this, "priview.png", {70.0f, 447.0f}, 0, 1.0f, 1.0f);
    Next_Btn = createSprite(this, "next.png", {703.0f, 447.0f}, 0, 1.0f, 1.0f);
    Prv_Btn->setOpacity(kDimmed);
    Home_Btn = createSprite(this, "home.png", {71.0f, 942.0f + static_cast<float>(i5_Height)}, 0, 1.0f, 1.0f);

    if (isIphone5) {
        setScaleY(0.8f);
        Bg_Sprite->setScaleY(1.25f);
    }

    // WhichLevel also carries puzzle levels and mini-game difficulties; only 0 and 1 name a page.
    Page_No = WhichLevel == 1 ? 1 : 0;
    showArrows();
    Page_Sprite[static_cast<std::size_t>(Page_No)]->setPosition(kPageShown);
    return true;
}

void Level_screen::showArrows() {
    Prv_Btn->setOpacity(kLit);
    Next_Btn->setOpacity(kLit);
    if (Page_No == 0)
        Prv_Btn->setOpacity(kDimmed);
    if (Page_No == 1)
        Next_Btn->setOpacity(kDimmed);
}

bool Level_screen::onTouchBegan(stage::Touch*) {
    if (Home_Btn->getBoundingBox().contains(Touch_Point)) {
        TapSound();
        makeBusy(kHomeBusySeconds);
        Home_Btn->runAction(press(fadeLater(kFadeSeconds, &Main_Screen::createScene)));
    }
    if (Prv_Btn->getBoundingBox().contains(Touch_Point) && Prv_Btn->getOpacity() == kLit) {
        FlipBack();
        return true;
    }
    if (Next_Btn->getBoundingBox().contains(Touch_Point) && Next_Btn->getOpacity() == kLit) {
        FlipForward();
        return true;
    }
    for (int p = 0; p < static_cast<int>(Page_Sprite.size()); ++p)
        if (Page_Sprite[static_cast<std::size_t>(p)]->getBoundingBox().contains(Touch_Point))
            OpenPage(p);
    return true;
}

void Level_screen::FlipBack() {
    TapSound();
    makeBusy(kFlipBusySeconds);
    Page_No -= 1;
    showArrows();
    Prv_Btn->runAction(press());
    stage::Sprite* incoming = Page_Sprite[static_cast<std::size_t>(Page_No)];
    stage::Sprite* outgoing = Page_Sprite[static_cast<std::size_t>(Page_No + 1)];
    incoming->setPosition(kPageLeft);
    outgoing->setPosition(kPageShown);
    outgoing->runAction(slide(stage::MoveBy::create(kSlideSeconds, {1000.0f, 0.0f})));
    incoming->runAction(slide(stage::MoveTo::create(kSlideSeconds, kPageShown)));
}

void Level_screen::FlipForward() {
    TapSound();
    Next_Btn->runAction(press());
    makeBusy(kFlipBusySeconds);
    Page_No += 1;
    showArrows();
    stage::Sprite* outgoing = Page_Sprite[static_cast<std::size_t>(Page_No - 1)];
    stage::Sprite* incoming = Page_Sprite[static_cast<std::size_t>(Page_No)];
    outgoing->setPosition(kPageShown);
    incoming->setPosition(kPageRight);
    outgoing->runAction(slide(stage::MoveBy::create(kSlideSeconds, {-1000.0f, 0.0f})));
    incoming->runAction(slide(stage::MoveTo::create(kSlideSeconds, kPageShown)));
}

void Level_screen::OpenPage(int page) {
    stage::Sprite* sprite = Page_Sprite[static_cast<std::size_t>(page)];
    TapSound();
    makeBusy(kPageBusySeconds);
    WhichLevel = page;
    setParticle(this, sprite->getPosition(), false);
    sprite->runAction(press(leaveLater([] {
        if (WhichLevel == 1)
            fadeTo(kFadeSeconds, Dressup_Boy::createScene());
        else if (WhichLevel == 0)
            fadeTo(kFadeSeconds, Make_NEW_Beard::createScene());
    })));
}

void Level_screen::HomeOrMininGame(stage::Button* sender, stage::Button::TouchEventType type) {
    // The button hears its own touches, so the busy background does not hold it back.
    if (type != stage::Button::TouchEventType::Ended || sender->getOpacity() != kLit || isLeaving())
        return;
    TapSound();
    fadeOut(kFadeSeconds, &Main_Screen1::createScene);
}

void Level_screen::onBackKey() {
    leaveTo(&Main_Screen::createScene, kFadeSeconds);
}
