/*
 * Runs a game where a ball falls onto a wheel that the player turns with taps on the left or right
 * half. The wheel's tag, not its drawn angle, tells which segment is on top; onTouchBegan moves it
 * and Check_GameStatus compares it with the ball's colour on landing. A catch scores and calls
 * dropBall again, so the drops form a loop that ends with the first miss. gameOver then stores the
 * best and lays a GameOverPopup over the scene, which reads the score, the difficulty and the
 * High_Score keys that this scene filled in.
 */
#include "minigames/PlayArea.h"

#include "app/CommonClass.h"
#include "app/celebration.h"
#include "app/content_name.h"
#include "app/game_state.h"
#include "app/press.h"
#include "app/shared_effects.h"
#include "minigames/GameOverPopup.h"
#include "minigames/arcade_best.h"
#include "minigames/arcade_effects.h"
#include "minigames/colour_symbol_mark.h"
#include "minigames/colour_symbols.h"
#include "minigames/didiv_urez_rules.h"
#include "minigames/new_best_badge.h"

#include "engine/action/actions.h"
#include "engine/platform/random.h"
#include "engine/scene/label.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu_item_image.h"

#include <string>

namespace {

constexpr ScreenInput kInput = {
    .style = InputStyle::AllInput,
    .swallowsTouches = true,
    .cancel = CancelHandling::Log,
};

constexpr stage::Color4B kBlue{0, 0, 255, 255};
constexpr stage::Color4B kBlack{0, 0, 0, 255};
constexpr char kFont[] = "Shrikhand-Regular.ttf";

constexpr stage::Vec2 kWheelAt{384.0f, 276.0f};
constexpr stage::Vec2 kBallStart{384.0f, 1300.0f};
// 90 units above the wheel's centre: where the ball meets the segment at the top.
constexpr stage::Vec2 kBallStop{384.0f, 366.0f};
constexpr float kFirstWait = 1.0f;
constexpr float kFirstFall = 3.0f;
constexpr float kNextBallWait = 0.2f;
constexpr float kTurnSeconds = 0.03f;
// A little longer than the turn, so the next tap starts a fresh turn.
constexpr float kTapLock = 0.032f;
// Taps at this height or above belong to the pause button's row.
constexpr float kTapRowTop = 762.0f;
// Ends as the popup's own opening lock does: the popup is added after 0.6 s and locks itself for
// 0.2 s.
constexpr float kGameOverLock = 0.8f;
constexpr float kPopupDelay = 0.6f;
constexpr float kSparkleDelay = 0.8f;
// Sparkle 1 bursts this long after the celebration starts.
constexpr float kFirstSparkle = 0.25f;
constexpr int kBurstZ = 15;
constexpr int kPopupZ = 100000;
// Above kPopupZ on the same layer, so the sparkles are drawn over the popup and not hidden by its
// dimmers.
constexpr int kSparkleZ = 10000000;
constexpr int kOverlayZ = 100;
constexpr char kSparkleTimer[] = "HightscoreParticel";

constexpr Route kHome = route(ScreenId::PlayArea, Exit::Home);
constexpr Route kBack = route(ScreenId::PlayArea, Exit::Back);

stage::Label* addLabel(stage::Node* layer, const char* text, float size, stage::Vec2 at) {
    stage::Label* label = stage::Label::createWithTTF(text, kFont, size);
    label->setPosition(at);
    label->enableOutline(kBlue, 3);
    layer->addChild(label);
    return label;
}

// One full turn a second without end; only stopping the ball's actions ends it, so it must be
// started again after that.
stage::Action* spin() {
    return stage::RepeatForever::create(stage::RotateBy::create(1.0f, -360.0f));
}

} // namespace

PlayArea::PlayArea() : Screen(kInput) {}

bool PlayArea::init() {
    if (!ScreenLayer::init())
        return false;

    Ball_Color = 0;
    var_ScoreCounter = 0;
    // Both values follow from the difficulty and must be set before create_playarea, which draws
    // the ball colours from 1 to Color_Count.
    Color_Count = wheelColourCount(WhichLevel);
    Rotate_Angle = wheelTurnAngle(WhichLevel);

    const float top = static_cast<float>(i5_Height1);

    Bg_Sprite = createSprite(this, "LevelBg.png", Visible_Center, 0, 1.0f, 1.0f);
    setBusyNode(Bg_Sprite);
    Home_Btn = createSprite(this, "HomeBtn.png", {74.0f, top + 962.0f}, 0, 1.0f, 1.0f);

    auto tapped = [this](stage::MenuItemImage* sender) { menuCloseCallback(sender); };
    // The backdrop goes in before the resume item at the same z, which leaves the resume item on
    // top of it.
    TransparentBg_Item = Pause_Control.addBackdrop(this, Visible_Center, kOverlayZ, tapped);
    Resume_Item = Pause_Control.addResumeItem(this, ResumeLook{}, kOverlayZ, tapped);
    Pause_Item = Pause_Control.addPauseItem(this, {74.0f, top + 862.0f}, 0, tapped);

    Tap_Label_Left = addTapHint(this, {119.0f, 273.0f}, 0);
    Tap_Label_Right = addTapHint(this, {649.0f, 273.0f}, 0);

    // Builds the titles, the best label and the next-ball preview, so it has to run before
    // keepAtTop is given those pointers.
    create_playarea();

    squeezeForTall(isIphone5Done, {Bg_Sprite});
    coverVisibleArea({Bg_Sprite});
    keepAtTop({Home_Btn, Pause_Item, HighScore_Title, Best_Label, NextBall_Title, NextBall_Sprite});

    addTaps();
    return true;
}

void PlayArea::addTaps() {
    taps().add({.node = Home_Btn,
                .act =
                    [this] {
                        Tap_Sound();
                        Tap_Effect(Home_Btn);
                        leave(kHome);
                    },
                .onlyVisible = true});
}

void PlayArea::create_playarea() {
    const int n = Color_Count;
    const float top = static_cast<float>(i5_Height1);
    Ball_Color = stage::randomInt(1, n);
    Next_Color = stage::randomInt(1, n);

    // Fills all six colours whatever the difficulty uses. The index is the colour number itself,
    // starting at 1.
    for (int k = 1; k <= 6; ++k) {
        const stage::Color3B c = ballColour(k);
        Color_R[static_cast<std::size_t>(k)] = c.r;
        Color_G[static_cast<std::size_t>(k)] = c.g;
        Color_B[static_cast<std::size_t>(k)] = c.b;
    }

    Wheel_Sprite = stage::Sprite::create(numberedName("MainObj_%d.png", WhichLevel));
    Wheel_Sprite->setPosition(kWheelAt);
    // The starting segment for the tag bookkeeping. From here on every turn must change the tag
    // along with the rotation, or catches are judged against the wrong segment.
    Wheel_Sprite->setTag(1);
    addChild(Wheel_Sprite);

    Ball_Sprite = stage::Sprite::create("PlayareaDots.png");
    Ball_Sprite->setPosition(ballStart());
    Ball_Sprite->setScale(1.3f);
    Ball_Sprite->runAction(spin());
    addChild(Ball_Sprite, 1);
    // The first ball lands 1 + 3 = 4 s after its action starts. Its colour is set just below, well
    // before the wait is over.
    dropBall(kFirstWait, kFirstFall);
    Ball_Sprite->setColor(tint(Ball_Color));
    markWithSymbol(Ball_Sprite, didivUrezSymbol(Ball_Color));

    HighScore_Title = addLabel(this, "High Scrore", 30.0f, {658.0f, top + 995.0f});
    // Must be filled before bestKey is called on the next lines; GameOverPopup looks up its best
    // through the same array.
    for (int k = 1; k <= 3; ++k)
        High_Score[k] = didivUrezBestKey(k);
    const int best = storedBest(bestKey());
    Best_Label = addLabel(this, std::to_string(best).c_str(), 40.0f, {655.0f, top + 945.0f});
    NextBall_Title = addLabel(this, "Next Ball", 30.0f, {658.0f, top + 890.0f});

    Next_Color = stage::randomInt(1, n);
    NextBall_Sprite = createSprite(this, "PlayareaDots.png", {652.0f, top + 833.0f}, 0, 1.0f, 1.0f);
    NextBall_Sprite->setColor(tint(Next_Color));
    markWithSymbol(NextBall_Sprite, didivUrezSymbol(Next_Color));

    Score_Label = addLabel(this, "0", 80.0f, {80.0f, top + 750.0f});
}

// A colour outside the table gives white. A negative number is caught by the same test, since it
// turns into a huge index when converted.
stage::Color3B PlayArea::tint(int colour) const {
    const auto i = static_cast<std::size_t>(colour);
    if (i >= Color_R.size())
        return stage::Color3B::white();
    return {static_cast<std::uint8_t>(Color_R[i]), static_cast<std::uint8_t>(Color_G[i]),
            static_cast<std::uint8_t>(Color_B[i])};
}

std::string PlayArea::bestKey() const {
    // Only the difficulty menu and retry open this scene, and both set a difficulty.
    return WhichLevel >= 1 && WhichLevel <= 3 ? High_Score[WhichLevel] : std::string();
}

stage::Vec2 PlayArea::ballStart() const {
    // Out of sight above a taller window too.
    return atTop(kBallStart);
}

// One drop: wait, show the ball at the top, let it fall, then judge it. Check_GameStatus calls
// this again after a catch, which keeps the game going without an update method.
void PlayArea::dropBall(float wait, float fall) {
    Ball_Sprite->runAction(stage::Sequence::create({
        stage::DelayTime::create(wait),
        stage::Show::create(),
        stage::Place::create(ballStart()),
        stage::MoveTo::create(fall, kBallStop),
        stage::CallFunc::create([this] { Check_GameStatus(); }),
    }));
}

// Taps in the top rows, or with no colours on the wheel, turn nothing. A tap exactly on the middle
// line, x = 384, counts as left.
bool PlayArea::onTouchBegan(stage::Touch*) {
    if (Touch_Point.y >= atTop({0.0f, kTapRowTop}).y || Color_Count == 0)
        return true;
    const bool left = Touch_Point.x <= 384.0f;
    Wheel_Sprite->runAction(stage::RotateBy::create(kTurnSeconds, left ? -Rotate_Angle : Rotate_Angle));
    // Holds off the next tap until this turn is done, so two rotations never run over each other.
    makeBusy(kTapLock);
    const int tag = Wheel_Sprite->getTag();
    // The tag changes at once while the picture takes 0.03 s to follow, so a ball landing in
    // mid-turn is judged by the segment being turned to.
    Wheel_Sprite->setTag(left ? tagAfterLeftTurn(tag, Color_Count) : tagAfterRightTurn(tag, Color_Count));
    return true;
}

void PlayArea::onBackKey() {
    // Paused, the loop would never run the fade.
    Pause_Control.releaseLoopForLeaving();
    leave(kBack);
}

// Cancels what gameOver may have pending on this layer, the delayed popup and the sparkle timer,
// so neither appears while the scene is leaving. The route comes last so that nothing it starts is
// cancelled too.
void PlayArea::leave(const Route& route) {
    stopAllActions();
    unscheduleAllCallbacks();
    leaveBy(route);
}

void PlayArea::Check_GameStatus() {
    if (!isCatch(Wheel_Sprite->getTag(), Ball_Color)) {
        gameOver();
        return;
    }
    playSound("RoundCircle.mp3");
    ++var_ScoreCounter;
    Score_Label->setString(std::to_string(var_ScoreCounter));
    Score_Label->runAction(stage::Sequence::create({
        stage::ScaleTo::create(0.15f, 1.1f),
        stage::Ease::bounceOut(stage::ScaleTo::create(0.2f, 1.0f)),
    }));

    // The ball takes the previewed colour before a new one is drawn: with 3 in the preview and a
    // draw of 5, the ball becomes 3 and the preview 5. The other way round, the preview would not
    // show the ball that comes.
    Ball_Color = Next_Color;
    Next_Color = stage::randomInt(1, Color_Count);
    NextBall_Sprite->setColor(tint(Next_Color));
    Ball_Sprite->setColor(tint(Ball_Color));
    markWithSymbol(NextBall_Sprite, didivUrezSymbol(Next_Color));
    markWithSymbol(Ball_Sprite, didivUrezSymbol(Ball_Color));

    if (announcesSpeedUp(var_ScoreCounter))
        speedUp();

    // Stopping everything also ends the spin, so it is started afresh. The ball stays hidden until
    // dropBall shows it, or it would sit on the wheel during the wait.
    Ball_Sprite->stopAllActions();
    Ball_Sprite->runAction(spin());
    Ball_Sprite->setVisible(false);
    dropBall(kNextBallWait, fallSeconds(var_ScoreCounter));
}

// Only the banner: the faster fall itself comes from fallSeconds, which Check_GameStatus asks for
// at every drop.
void PlayArea::speedUp() {
    stage::Label* banner = addSpeedUpLabel(this, kBlack);
    showSpeedUp(banner, {0.5f, 0.4f, 0.3f});
}

// No new drop is started here, and that is what ends the loop. The popup and the sparkles follow
// on separate delays, one as an action and one as a named timer.
void PlayArea::gameOver() {
    makeBusy(kGameOverLock);
    Pause_Item->setEnabled(false);
    playSound("RoundCircleWrong.mp3");
    CommonClass::Vibrate(60);
    Ball_Sprite->setVisible(false);
    // Hiding the ball leaves its position alone, so the burst appears where it landed.
    addBurst(this, numberedName("Particle_Obj_%d.png", Ball_Color), Ball_Sprite->getPosition(), kBurstZ);

    const std::string key = bestKey();
    // Stored before the popup is created, which reads the best from storage and so shows the new
    // one. The result is kept for the badge, because asking again later would compare the score
    // with itself.
    const bool beaten = storeBestIfBeaten(key, var_ScoreCounter);
    if (beaten) {
        Best_Label->setString(std::to_string(var_ScoreCounter));
        scheduleOnce([this](float) { HightscoreParticel(); }, kSparkleDelay, kSparkleTimer);
    }

    // The popup enters at 0.6 s and the first sparkle bursts at 0.8 + 0.25 = 1.05 s, so the badge
    // waits the 0.45 s between them.
    runAction(stage::Sequence::create({
        stage::DelayTime::create(kPopupDelay),
        stage::CallFunc::create([this, beaten] {
            GameOverPopup* popup = GameOverPopup::create();
            if (popup == nullptr)
                return;
            addChild(popup, kPopupZ);
            // With the first sparkle, which bursts on the play layer below.
            if (beaten)
                popNewBestBadge(popup, kBoardBadgeAt, kSparkleDelay + kFirstSparkle - kPopupDelay);
        }),
    }));
}

void PlayArea::HightscoreParticel() {
    // No lead here, as the timer that calls this has already waited kSparkleDelay.
    fireCelebrationSparkles(this, Sparkle_Particle, 0.0f, kFirstSparkle, kSparkleZ);
}

void PlayArea::menuCloseCallback(stage::MenuItemImage* sender) {
    switch (sender->getTag()) {
    case ArcadePause::kPauseTag:
        Tap_Sound();
        Pause_Control.pause();
        break;
    case ArcadePause::kResumeTag:
        Tap_Sound();
        Pause_Control.resume();
        break;
    default:
        // The backdrop only keeps taps off the wheel.
        break;
    }
}

// Only the button's animation; the caller starts the route itself, without waiting for it to end.
void PlayArea::Tap_Effect(stage::Node* node) {
    pressThen(node, {.seconds = 0.15f, .bounces = true});
}

void PlayArea::Tap_Sound() {
    tap_Sound();
}
