#include "screens/Main_Screen1.h"

#include "app/game_state.h"
#include "app/scene_fade.h"
#include "app/shared_effects.h"
#include "puzzle/Levle_Screen.h"
#include "screens/LoadingScreen.h"
#include "screens/MainLevleScreen.h"

#include "engine/action/actions.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

namespace {

constexpr ScreenInput kInput = {
    .style = InputStyle::AllInput,
    .cancel = CancelHandling::Ignore,
    .touchUpLog = TouchUpLog::Padded,
    // The mini-games button is heard while the screen is busy.
    .screenChecksBusy = true,
};

constexpr int kLevels = 20;
constexpr int kLocked = 500;
constexpr float kNoTime = 500.0f;
// Outlasts every way out of the screen.
constexpr float kBusySeconds = 15.0f;

// Grows in from nothing the first time, then breathes with a pause of `rest`.
stage::Action* modePulse(float rest) {
    return stage::RepeatForever::create(stage::Sequence::create({
        stage::ScaleTo::create(0.5f, 0.9f),
        stage::ScaleTo::create(0.5f, 1.1f),
        stage::ScaleTo::create(0.5f, 1.0f),
        stage::DelayTime::create(rest),
    }));
}

} // namespace

Main_Screen1::Main_Screen1() : Screen(kInput) {}

bool Main_Screen1::init() {
    if (!ScreenLayer::init())
        return false;

    timer_work = false;

    MiniGame_Btn = stage::Sprite::create("MiniGameBtn.png");
    MiniGame_Btn->setPosition(639.0f, 1050.0f);
    MiniGame_Btn->setScale(1.5f);
    addChild(MiniGame_Btn, 10);
    stage::Size button = MiniGame_Btn->getContentSize();
    stage::Sprite* spinner = stage::Sprite::create("playarea_circle_3.png");
    spinner->setPosition(button.width / 2.0f, button.height / 2.0f);
    spinner->setScale(0.3f);
    spinner->setRotation(0.0f);
    MiniGame_Btn->addChild(spinner);
    spinner->runAction(stage::RepeatForever::create(stage::RotateBy::create(2.0f, 360.0f)));

    if (!stage::SettingsStore::shared().getBoolForKey(kFistTimeKey))
        FirstRun();

    Bg_Sprite = stage::Sprite::create("MainscreenBg.png");
    Bg_Sprite->setPosition(384.0f, 512.0f);
    addChild(Bg_Sprite, 0);
    setBusyNode(Bg_Sprite);

    stage::ParticleSystem* sky = stage::ParticleSystem::create("SkyParticle.plist");
    sky->setPosition(384.0f, 512.0f);
    sky->setScale(1.7f);
    addChild(sky, 0);

    if (isIphone5) {
        setScaleY(0.8f);
        Bg_Sprite->setScaleY(1.25f);
    }

    Normal_Btn = stage::Sprite::create("NormalMode.png");
    Normal_Btn->setPosition(348.0f, 684.0f);
    addChild(Normal_Btn);
    Normal_Btn->setScale(0.0f);
    Normal_Btn->runAction(modePulse(1.5f));

    Master_Btn = stage::Sprite::create("MasterMode.png");
    Master_Btn->setPosition(348.0f, 410.0f);
    addChild(Master_Btn);
    Master_Btn->setScale(0.0f);
    Master_Btn->runAction(modePulse(3.0f));

    // Vanishes for an instant every 6 s and pops back.
    Home_Btn = stage::Sprite::create("PlayareaHomeBtn.png");
    Home_Btn->setPosition(80.0f, 1070.0f);
    addChild(Home_Btn);
    Home_Btn->setScale(0.0f);
    Home_Btn->runAction(stage::RepeatForever::create(stage::Sequence::create({
        stage::ScaleTo::create(0.5f, 1.1f),
        stage::Ease::elasticInOut(stage::ScaleTo::create(0.5f, 1.0f), 0.3f),
        stage::DelayTime::create(5.0f),
        stage::ScaleTo::create(0.0f, 0.0f),
    })));
    return true;
}

void Main_Screen1::FirstRun() {
    stage::SettingsStore& store = stage::SettingsStore::shared();
    store.setBoolForKey(kFistTimeKey, true);
    for (int k = 0; k < kLevels; ++k) {
        store.setIntegerForKey(levelOpenKey(k), kLocked);
        store.setIntegerForKey(levelOpenTimerKey(k), kLocked);
        store.setFloatForKey(levelCompletTimerKey(k), kNoTime);
    }
    store.setIntegerForKey(levelOpenKey(0), 0);
    store.setIntegerForKey(levelOpenTimerKey(0), 0);
    // No flush of its own: the store writes it at the end of this frame.
}

void Main_Screen1::pressAndLeave(stage::Sprite* button, SceneFactory next) {
    button->runAction(stage::Sequence::create({
        stage::ScaleTo::create(0.2f, 0.9f),
        stage::ScaleTo::create(0.2f, 1.0f),
        stage::DelayTime::create(0.5f),
        fadeLater(0.5f, next),
    }));
}

bool Main_Screen1::onTouchBegan(stage::Touch*) {
    // Heard while busy, but not once another button has started the way out.
    if (MiniGame_Btn->getBoundingBox().contains(Touch_Point) && !isLeaving()) {
        makeBusy(kBusySeconds);
        tap_Sound();
        MiniGame_Btn->runAction(stage::Sequence::create({
            stage::ScaleTo::create(0.2f, 1.6f),
            stage::Ease::backOut(stage::ScaleTo::create(0.2f, 1.5f)),
        }));
        fadeOut(1.0f, &MainLevleScreen::createScene);
        return true;
    }
    if (isBusy())
        return true;

    if (Normal_Btn->getBoundingBox().contains(Touch_Point)) {
        TouchOff();
        makeBusy(kBusySeconds);
        tap_Sound();
        pressAndLeave(Normal_Btn, &Levle_Screen::createScene);
    } else if (Master_Btn->getBoundingBox().contains(Touch_Point)) {
        TouchOff();
        tap_Sound();
        timer_work = true;
        makeBusy(kBusySeconds);
        pressAndLeave(Master_Btn, &Levle_Screen::createScene);
    } else if (Home_Btn->getBoundingBox().contains(Touch_Point)) {
        // Input stays on; the busy screen ignores taps until the fade takes over.
        tap_Sound();
        makeBusy(kBusySeconds);
        pressAndLeave(Home_Btn, &LoadingScreen::createScene);
    }
    return true;
}

void Main_Screen1::onBackKey() {
    leaveTo(&LoadingScreen::createScene, 1.0f);
}
