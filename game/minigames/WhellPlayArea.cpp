/*
 * Runs a game in which a dot keeps landing on a turning ring and scores while its colour number
 * equals the ring's tag. The first touch starts the fall, which ends in Dot_Action; a point queues
 * a jump that ends in Dot_Action again, so the loop feeds itself until a miss breaks it. Touches
 * meanwhile start and stop a named timer that turns the ring, and readRing keeps the tag in step
 * with the rotation. The score lives in the shared Var_Counter, which the game-over popup reads
 * after the miss.
 */
#include "minigames/WhellPlayArea.h"

#include "app/CommonClass.h"
#include "app/content_name.h"
#include "app/game_state.h"
#include "app/press.h"
#include "app/shared_effects.h"
#include "minigames/WhellGameOverPopup.h"
#include "minigames/arcade_best.h"
#include "minigames/arcade_effects.h"
#include "minigames/colour_symbol_mark.h"
#include "minigames/colour_symbols.h"

#include "engine/action/actions.h"
#include "engine/platform/audio.h"
#include "engine/platform/random.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu_item_image.h"

#include <string>

namespace {

constexpr ScreenInput kInput = {
    .style = InputStyle::AllInput,
    .swallowsTouches = true,
    .cancel = CancelHandling::Ignore,
    .touchMethodSwitchesAllInput = true,
};

constexpr int kPopupZ = 1000;
constexpr int kControlsZ = 10;
constexpr int kOverlayZ = 100;
constexpr int kHintZ = 2;
constexpr int kBurstZ = 15;

constexpr char kRotateTimer[] = "RotateCircle";
constexpr stage::Vec2 kRingCentre{384.0f, 512.0f};
// The dot rests on the ring's centre until the first touch drops it onto the ring's lower inside.
constexpr float kDropDistance = 180.0f;
constexpr float kDropSeconds = 1.2f;
constexpr float kJumpHeight = 200.0f;
constexpr int kDotPlaying = 1;
constexpr int kDotLost = 2;

// After a miss: all input off this long, the popup this much sooner.
constexpr float kLossInputLock = 1.5f;
constexpr float kPopupDelay = 0.7f;
constexpr float kBackgroundFade = 0.5f;
// The burst starts a little above the dot's foot, in its middle.
constexpr float kBurstRise = 22.0f;

constexpr stage::Color4B kBlue{0, 0, 255, 255};
constexpr SpeedUpTiming kSpeedUpTiming{0.25f, 0.3f, 0.25f};
constexpr Route kHome = route(ScreenId::WhellPlayArea, Exit::Home);
constexpr Route kBack = route(ScreenId::WhellPlayArea, Exit::Back);

constexpr ResumeLook kResumeLook{"PATransparentResume.png", "Shrikhand-Regular.ttf", {0, 0, 0, 255}, 2};

const stage::Color4B kScoreOutline{55, 145, 207, 255};

stage::Label* addScoreLabel(stage::Node* parent, const std::string& text, float size, stage::Vec2 at) {
    stage::Label* label = stage::Label::createWithTTF(text, "Shrikhand-Regular.ttf", size);
    label->setPosition(at);
    label->enableOutline(kScoreOutline, 3);
    // Anchored at the top middle, so `at` is the top edge and the text widens evenly to both sides
    // as the score gains digits.
    label->setAnchorPoint({0.5f, 1.0f});
    parent->addChild(label);
    return label;
}

} // namespace

WhellPlayArea::WhellPlayArea() : Screen(kInput) {}

bool WhellPlayArea::init() {
    if (!ScreenLayer::init())
        return false;

    // The counter is shared beyond this class, so each new game clears it before the first point
    // is counted.
    Var_Counter = 0;
    Is_FirstTouch = true;
    TransparentBg_Sprite = stage::Sprite::create("TransparentBg.png");
    TransparentBg_Sprite->setPosition(Visible_Center);
    TransparentBg_Sprite->setScale(1.0f);
    // Invisible to begin with; scorePoint cross-fades it with Bg_Sprite.
    TransparentBg_Sprite->setOpacity(0);
    addChild(TransparentBg_Sprite);
    Bg_Sprite = stage::Sprite::create("LevelBg.png");
    Bg_Sprite->setPosition(Visible_Center);
    Bg_Sprite->setScale(1.0f);
    addChild(Bg_Sprite);

    Home_Btn = stage::Sprite::create("HomeBtn.png");
    Home_Btn->setPosition(69.0f, static_cast<float>(i5_Height1) + 958.0f);
    Home_Btn->setScale(1.0f);
    addChild(Home_Btn, kControlsZ);

    auto onItem = [this](stage::MenuItemImage* item) { menuCloseCallback(item); };
    Pause_Item = Pause_Control.addPauseItem(this, {69.0f, static_cast<float>(i5_Height1) + 858.0f},
                                            kControlsZ, onItem);
    TransparentBg_Item = Pause_Control.addBackdrop(this, Visible_Center, kOverlayZ, onItem);
    Resume_Item = Pause_Control.addResumeItem(this, kResumeLook, kOverlayZ, onItem);

    Tap_Label_Left = addTapHint(this, {145.0f, 300.0f}, kHintZ);
    Tap_Label_Right = addTapHint(this, {626.0f, 300.0f}, kHintZ);
    SpeedUp_Label = addSpeedUpLabel(this, kBlue);

    create_WhellPlayArea();

    squeezeForTall(isIphone5Done, {TransparentBg_Sprite, Bg_Sprite});
    coverVisibleArea({TransparentBg_Sprite, Bg_Sprite});
    keepAtTop({Home_Btn, Pause_Item});

    stage::Label* hint =
        stage::Label::createWithTTF("Match Dot Color With Circle", "Shrikhand-Regular.ttf", 35.0f);
    hint->setPosition(384.0f, 190.0f);
    hint->enableOutline(kScoreOutline, 3);
    addChild(hint, kOverlayZ);

    // update dereferences the ring, so create_WhellPlayArea must have run before the frame
    // callback is switched on.
    scheduleUpdate();

    addTaps();
    return true;
}

void WhellPlayArea::addTaps() {
    taps().add({.node = Home_Btn,
                .act =
                    [this] {
                        // Clears the layer's own actions and timers, the ring's spin among them,
                        // before the press effect and the route start.
                        stopAllActions();
                        unscheduleAllCallbacks();
                        stage::Audio::shared().stopAllEffects();
                        tap_Sound();
                        Tap_Effect(Home_Btn);
                        Var_Counter = 0;
                        leaveBy(kHome);
                    },
                .inputOff = true,
                .onlyVisible = true});
}

void WhellPlayArea::create_WhellPlayArea() {
    const int count = ringColourCount(WhichLevel);
    // Colour numbers start at 1, so slot 0 keeps its zeros. The arrays have ten slots, which
    // limits a difficulty to nine colours.
    for (int k = 1; k <= count; ++k) {
        const stage::Color3B colour = ringColour(k);
        Color_R[k] = colour.r;
        Color_G[k] = colour.g;
        Color_B[k] = colour.b;
    }

    Circle_Sprite = stage::Sprite::create(numberedName("ColorCircle_%d.png", WhichLevel));
    Circle_Sprite->setPosition(kRingCentre);
    Circle_Sprite->setRotation(0.0f);
    // The ring needs a colour number as its tag before the first readRing, which hands the current
    // tag back to the same rule. Here 1 is passed, as there is no earlier tag.
    Circle_Sprite->setTag(ringColourUnderDot(WhichLevel, 0.0f, 1));
    addChild(Circle_Sprite);

    // Only the difficulty menu and the retry open the game, always with a difficulty of 1..3.
    if (count > 0)
        Dot_Color = stage::randomInt(1, count);
    Dot_Sprite = stage::Sprite::create("PlayareaDots1.png");
    Dot_Sprite->setPosition(kRingCentre);
    tintDot();
    // The position is now the dot's foot, so the fall ends where the foot lands and the squash in
    // scorePoint keeps the foot in place.
    Dot_Sprite->setAnchorPoint({0.5f, 0.0f});
    Dot_Sprite->setTag(kDotPlaying);
    addChild(Dot_Sprite);

    Score_Label = addScoreLabel(this, "0", 70.0f, {384.0f, 880.0f});
    stage::Label* bestCaption =
        addScoreLabel(this, "High Score", 40.0f, {619.0f - static_cast<float>(i5_Height1) / 2.5f, 1002.0f});

    // The key table has to be filled before dodoroRudadoBestKeyInPlay looks into it just below;
    // the popup later uses the same entries to store a new best.
    for (int k = 1; k <= 3; ++k)
        High_Score11[k] = dodoroRudadoBestKey(k);
    stage::Label* best = addScoreLabel(this, std::to_string(storedBest(dodoroRudadoBestKeyInPlay())), 55.0f,
                                       {static_cast<float>(604 - i5_Height1 / 4), 950.0f});
    keepAtTop({bestCaption, best});
}

// Tint and symbol are both taken from Dot_Color, so this must be called after each change of it,
// or the dot would show one colour and be judged by another.
void WhellPlayArea::tintDot() {
    Dot_Sprite->setColor({static_cast<std::uint8_t>(Color_R[Dot_Color]),
                          static_cast<std::uint8_t>(Color_G[Dot_Color]),
                          static_cast<std::uint8_t>(Color_B[Dot_Color])});
    markWithSymbol(Dot_Sprite, dodoroRudadoSymbol(Dot_Color));
}

void WhellPlayArea::readRing() {
    Circle_Sprite->setTag(
        ringColourUnderDot(WhichLevel, Circle_Sprite->getRotation(), Circle_Sprite->getTag()));
}

void WhellPlayArea::update(float) {
    readRing();
}

void WhellPlayArea::RotateCircle(float) {
    Circle_Sprite->setRotation(turnRing(Circle_Sprite->getRotation(), Rotate_Step));
    // The spin runs after this frame's update; a landing later in the frame is judged on the ring as
    // it is drawn, not as it stood before the turn.
    readRing();
}

// The step is set before the timer, which reads it on each tick. The fixed timer name is what lets
// stopSpin cancel the turn.
void WhellPlayArea::startSpin(float step) {
    Rotate_Step = step;
    schedule([this](float dt) { RotateCircle(dt); }, kRotateTimer);
}

void WhellPlayArea::stopSpin() {
    unschedule(kRotateTimer);
}

bool WhellPlayArea::onTouchBegan(stage::Touch*) {
    // Nothing sets the tag back after a miss, so a later touch cannot restart the ring that
    // loseGame stopped.
    if (Dot_Sprite->getTag() == kDotLost)
        return true;
    if (Is_FirstTouch) {
        // Cleared at once so that a second touch during the fall cannot queue another one, which
        // would move the dot too low and start a second chain of landings. The single fall takes
        // the foot from y 512 to 332.
        Is_FirstTouch = false;
        Dot_Sprite->runAction(stage::Sequence::create({
            stage::MoveBy::create(kDropSeconds, {0.0f, -kDropDistance}),
            stage::CallFunc::create([this] { Dot_Action(); }),
        }));
    }
    const stage::Rect shown = visibleAreaInLayer();
    // The first touch gets here too, so it both drops the dot and can turn the ring. A step of 0
    // means that this spot asks for no turn.
    const float step = spinStepAt(Touch_Point, shown.minY(), shown.maxY());
    if (step != 0.0f)
        startSpin(step);
    return true;
}

void WhellPlayArea::onTouchEnded(stage::Touch*) {
    stopSpin();
}

// Runs as the last step of the fall and of each jump, so the colours are compared at the moment of
// landing. With Dot_Color 2, a ring tag of 2 scores and a tag of 3 ends the game.
void WhellPlayArea::Dot_Action() {
    if (Circle_Sprite->getTag() == Dot_Color)
        scorePoint();
    else
        loseGame();
}

void WhellPlayArea::scorePoint() {
    ++Var_Counter;
    // The backgrounds swap on each point: score 1 fades TransparentBg_Sprite in and Bg_Sprite out,
    // score 2 reverses it.
    const bool odd = Var_Counter % 2 == 1;
    TransparentBg_Sprite->runAction(stage::FadeTo::create(kBackgroundFade, odd ? 255 : 0));
    Bg_Sprite->runAction(stage::FadeTo::create(kBackgroundFade, odd ? 0 : 255));

    Score_Label->runAction(stage::Sequence::create({
        stage::ScaleTo::create(0.15f, 1.1f),
        stage::Ease::bounceOut(stage::ScaleTo::create(0.2f, 1.0f)),
    }));
    Score_Label->setString(std::to_string(Var_Counter));

    if (WhichLevel >= 1 && WhichLevel <= 3) {
        // The next colour is drawn at the landing, before the jump, so the player sees it for the
        // whole bounce. The same number may come up twice running.
        Dot_Color = stage::randomInt(1, ringColourCount(WhichLevel));
        tintDot();
    }
    if (isSpeedUpScore(Var_Counter))
        showSpeedUp(SpeedUp_Label, kSpeedUpTiming);

    playSound("RoundCircle.mp3");
    // The jump has no net movement, so after rising 200 the dot comes back to the same y of 332
    // and does not drift over many bounces. Var_Counter is already raised, so the new score sets
    // the length of this jump.
    Dot_Sprite->runAction(stage::Sequence::create({
        stage::ScaleTo::create(0.03f, 1.3f, 1.1f),
        stage::ScaleTo::create(0.02f, 1.0f, 1.0f),
        stage::JumpBy::create(bounceSeconds(Var_Counter), {0.0f, 0.0f}, kJumpHeight, 1),
        stage::CallFunc::create([this] { Dot_Action(); }),
    }));
}

void WhellPlayArea::loseGame() {
    CommonClass::Vibrate(60);
    // The finger may still be down at the miss, so the turn is stopped here without waiting for
    // onTouchEnded.
    stopSpin();
    Dot_Sprite->stopAllActions();
    Circle_Sprite->stopAllActions();
    Dot_Sprite->setTag(kDotLost);
    // A press on the pause button that outlasts the miss must not pause under the popup: its buttons
    // would then fade out on a held loop, with input off, for ever.
    Pause_Item->setEnabled(false);
    // Brings back the normal background whatever the parity of the score; after an even score both
    // fades already aim at these values.
    TransparentBg_Sprite->runAction(stage::FadeTo::create(kBackgroundFade, 0));
    Bg_Sprite->runAction(stage::FadeTo::create(kBackgroundFade, 255));
    Dot_Sprite->setVisible(false);
    // Hiding the dot leaves its position and Dot_Color untouched, so the burst has the missed
    // colour's picture and starts at (384, 354), 22 above the foot.
    addBurst(this, numberedName("PlayareaParti_%d.png", Dot_Color),
             Dot_Sprite->getPosition() + stage::Vec2(0.0f, kBurstRise), kBurstZ);

    Touch_Method(kLossInputLock);
    // The delay runs on the layer because the dot's actions have just been stopped. The popup
    // comes after 0.7 s and ignores taps for another 0.7 s, so the 1.5 s lock lasts slightly
    // longer than both.
    runAction(stage::Sequence::create({
        stage::DelayTime::create(kPopupDelay),
        stage::CallFunc::create([this] { GameOverPopUpOpen(); }),
    }));
    playSound("RoundCircleWrong.mp3");
}

void WhellPlayArea::GameOverPopUpOpen() {
    // The popup takes its score from Var_Counter and its key from WhichLevel, so neither may
    // change between the miss and this call.
    addChild(WhellGameOverPopup::create(), kPopupZ);
}

void WhellPlayArea::menuCloseCallback(stage::MenuItemImage* sender) {
    tap_Sound();
    switch (sender->getTag()) {
    case ArcadePause::kPauseTag:
        Pause_Control.pause();
        break;
    case ArcadePause::kResumeTag:
        Pause_Control.resume();
        break;
    // A press beside the resume button makes the tap sound but leaves the game paused.
    case ArcadePause::kBackdropTag:
        break;
    }
}

void WhellPlayArea::Tap_Effect(stage::Node* node) {
    pressThen(node, {.bounces = true});
}

void WhellPlayArea::onBackKey() {
    // Paused, the fade would never run.
    Pause_Control.releaseLoopForLeaving();
    Var_Counter = 0;
    leaveBy(kBack);
}
