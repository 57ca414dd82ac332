/*
 * Builds the mode select menu and turns each of its buttons into a departure along a fixed route.
 * Setup creates the sprites first and registers their taps last, because the tap entries take the
 * sprite pointers as they are at that moment. The two mode buttons and the home button share one
 * path: sound, busy mark, press, then the route as the press's follow-up. The mini-games button
 * changes screen within the tap itself. The choice of mode also travels in timer_work, which is
 * cleared on entry and set only on the way to master mode.
 */
#include "screens/Main_Screen1.h"

#include "app/game_state.h"
#include "app/press.h"
#include "app/shared_effects.h"
#include "puzzle/puzzle_progress.h"

#include "engine/action/actions.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

namespace {

constexpr ScreenInput kInput = {
    .style = InputStyle::AllInput,
    .cancel = CancelHandling::Ignore,
    .touchUpLog = TouchUpLog::Padded,
};

// Outlasts every way out of the screen.
constexpr float kBusySeconds = 15.0f;
constexpr Squash kModePress{.pause = 0.5f};
// The rest scale repeats the 1.5 that init gives this button, so the press swells it from 1.5 to
// 1.6 and settles where it began. Change both together, or the button ends at another size.
constexpr Squash kMiniGamePress{.down = {1.6f, 1.6f}, .rest = {1.5f, 1.5f}, .bounces = true};

constexpr Route kToNormalMode = route(ScreenId::Main_Screen1, Exit::NormalMode);
constexpr Route kToMasterMode = route(ScreenId::Main_Screen1, Exit::MasterMode);
constexpr Route kToMiniGames = route(ScreenId::Main_Screen1, Exit::MiniGames);
constexpr Route kToHome = route(ScreenId::Main_Screen1, Exit::Home);
constexpr Route kBack = route(ScreenId::Main_Screen1, Exit::Back);

// Grows in from nothing the first time, then breathes with a pause of `rest`.
stage::Action* modePulse(float rest) {
    // The scaling takes 1.5 s, so a full cycle lasts 3 s with a rest of 1.5 and 4.5 s with a rest
    // of 3. The growth from nothing relies on the caller setting the scale to 0 first; later
    // rounds start from 1.0 and dip to 0.9.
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
    // The spinner is a child, so its centre is half the button's own unscaled size, and the
    // button's 1.5 multiplies its 0.3 to 0.45 on screen.
    stage::Size button = MiniGame_Btn->getContentSize();
    stage::Sprite* spinner = stage::Sprite::create("playarea_circle_3.png");
    spinner->setPosition(button.width / 2.0f, button.height / 2.0f);
    spinner->setScale(0.3f);
    spinner->setRotation(0.0f);
    MiniGame_Btn->addChild(spinner);
    spinner->runAction(stage::RepeatForever::create(stage::RotateBy::create(2.0f, 360.0f)));

    // A fresh install: level 1 open in both modes, the rest locked, no times.
    startPuzzleProgress(stage::SettingsStore::shared());

    Bg_Sprite = stage::Sprite::create("MainscreenBg.png");
    Bg_Sprite->setPosition(384.0f, 512.0f);
    addChild(Bg_Sprite, 0);
    setBusyNode(Bg_Sprite);

    stage::ParticleSystem* sky = stage::ParticleSystem::create("SkyParticle.plist");
    sky->setPosition(384.0f, 512.0f);
    sky->setScale(1.7f);
    addChild(sky, 0);

    squeezeForTall(isIphone5, {Bg_Sprite});
    coverVisibleArea({Bg_Sprite});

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
    keepAtTop({MiniGame_Btn, Home_Btn});

    addTaps();
    return true;
}

void Main_Screen1::addTaps() {
    // With whileBusy set, this button still answers during another button's busy time. The press
    // gets no follow-up, so the route does not wait for it.
    taps().add({.node = MiniGame_Btn,
                .act =
                    [this] {
                        makeBusy(kBusySeconds);
                        tap_Sound();
                        pressThen(MiniGame_Btn, kMiniGamePress);
                        goBy(kToMiniGames);
                    },
                .whileBusy = true});
    taps().add(
        {.node = Normal_Btn, .act = [this] { pressAndLeave(Normal_Btn, kToNormalMode); }, .inputOff = true});
    taps().add({.node = Master_Btn,
                .act =
                    [this] {
                        // Set before the departure starts, so the flag is already in place when
                        // the next screen is built.
                        timer_work = true;
                        pressAndLeave(Master_Btn, kToMasterMode);
                    },
                .inputOff = true});
    // Input stays on; the busy screen ignores taps until the fade takes over.
    taps().add({.node = Home_Btn, .act = [this] { pressAndLeave(Home_Btn, kToHome); }});
}

void Main_Screen1::pressAndLeave(stage::Sprite* button, const Route& route) {
    tap_Sound();
    makeBusy(kBusySeconds);
    pressThen(button, kModePress, leaveLater(route));
}

// Leaves at once, without the tap sound, busy mark or press the buttons use.
void Main_Screen1::onBackKey() {
    leaveBy(kBack);
}
