/*
 * Runs a one-tap timing game in which the visibility flags of the marker sprites are the game
 * state. showTarget turns on the markers that bound the target, update turns the needle and
 * switches off each marker its tip meets, and a tap is judged by how many are left. A good tap
 * reverses the needle and goes through Rand_color to the next target. A tap too early, or a target
 * swept right through, ends in gameOver, which stops the updates and opens the popup init built
 * hidden. The needle's speed lives in the settings store, not in a member.
 */
#include "minigames/Crsy_Circle.h"

#include "app/CommonClass.h"
#include "app/celebration.h"
#include "app/content_name.h"
#include "app/game_state.h"
#include "app/press.h"
#include "app/shared_effects.h"
#include "minigames/arcade_best.h"
#include "minigames/arcade_effects.h"
#include "minigames/colour_symbol_mark.h"
#include "minigames/colour_symbols.h"
#include "minigames/new_best_badge.h"

#include "engine/action/actions.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu_item_image.h"

#include <string>

namespace {

constexpr ScreenInput kInput = {.style = InputStyle::AllInput, .cancel = CancelHandling::Ignore};

constexpr char kFont[] = "Shrikhand-Regular.ttf";
constexpr char kPopupFont[] = "Marker Felt.ttf";
const stage::Color4B kOutline{55, 145, 207, 255};
constexpr stage::Vec2 kTopAnchor{0.5f, 1.0f};
// The needle's tip in the needle's own coordinates: on the markers' circle.
constexpr stage::Vec2 kTipAt{46.0f, 475.0f};
// Below the background's z of 0, so the markers are drawn behind it; their visible flags serve the
// rules, not the eye.
constexpr int kMarkerZ = -1;

constexpr int kSparkleZ = 1005;
// The sparkles burst 0.75 to 1.5 s after the loss.
constexpr float kSparkleLead = 0.5f;
// With the lead, burst k comes at 0.5 + 0.25 * k seconds: 0.75 for the first, 1.5 for the fourth.
constexpr float kSparkleCadence = 0.25f;

// Outlasts any press before the scene changes, so a second press never starts a second change.
constexpr float kLeaveLockSeconds = 300.0f;
constexpr Squash kPress{};

constexpr Route kHome = route(ScreenId::Crsy_Circle, Exit::Home);
constexpr Route kRetry = route(ScreenId::Crsy_Circle, Exit::Retry);
constexpr Route kBack = route(ScreenId::Crsy_Circle, Exit::Back);
constexpr int kVibrateMs = 60;

// The anchor is the middle of the label's top edge, so `at` is where the text hangs from, and a
// larger font grows downwards only.
stage::Label* outlinedLabel(stage::Node* parent, const std::string& text, float size, stage::Vec2 at) {
    stage::Label* label = stage::Label::createWithTTF(text, kFont, size);
    label->setPosition(at);
    label->enableOutline(kOutline, 3);
    label->setAnchorPoint(kTopAnchor);
    parent->addChild(label);
    return label;
}

} // namespace

Crsy_Circle::Crsy_Circle() : Screen(kInput) {}

bool Crsy_Circle::init() {
    if (!ScreenLayer::init())
        return false;

    Score_Count = 0;
    Target_Color = kNoTargetColour;

    // The store keeps its value from one game to the next; without this reset a new game would
    // start at the speed the last one reached.
    stage::SettingsStore::shared().setFloatForKey(kSpeedKey, 1.0f);

    Bg_Sprite = createSprite(this, "LevelBg.png", Visible_Center, 0, 1.0f, 1.0f);
    Circle_Sprite =
        createSprite(this, numberedName("circle_%d.png", choise_cirlce), Visible_Center, 0, 1.0f, 1.0f);
    setBusyNode(Circle_Sprite);

    const float top = static_cast<float>(i5_Height1);
    stage::Label* bestCaption = outlinedLabel(this, "High Score", 40.0f, {619.0f, top + 1002.0f});
    Board_Best_Label = outlinedLabel(this, std::to_string(storedBest(highScoreKey(choise_cirlce))), 55.0f,
                                     {604.0f, top + 950.0f});
    Score_Label = outlinedLabel(this, "0", 90.0f, {384.0f, 900.0f});

    Needle_Sprite = createSprite(this, "Line_Big.png", Visible_Center, 0, 1.0f, 1.0f);
    Needle_Sprite->setAnchorPoint({0.5f, 0.5f});

    const RingVariant& ring = ringVariant(choise_cirlce);
    // Every variant gets all kRingMarkers sprites, but only the first Segment_Count of them take
    // part in the sweep and the count.
    for (stage::Sprite*& marker : Marker_Sprite)
        marker = createSprite(this, "CloseNormal.png", kUnusedMarker, kMarkerZ, 1.0f, 1.0f);
    for (int i = 0; i < kRingMarkers; ++i)
        Marker_Sprite[static_cast<std::size_t>(i)]->setPosition(ring.markers[static_cast<std::size_t>(i)]);
    Segment_Count = ring.segments;

    // A child of the needle, so it turns with it and needs no position of its own per frame. It is
    // never shown; update only tests the markers against it.
    Tip_Marker = createSprite(Needle_Sprite, "CloseNormal.png", kTipAt, 0, 1.0f, 1.0f);
    Tip_Marker->setVisible(false);

    scheduleUpdate();

    // The colours must be in place before showTarget, which tints the needle from them.
    // Target_Color comes from the ring's own startTarget, since showTarget does not set it.
    Segment_Colors = ring.colours;
    showTarget(ring.startColour);
    Target_Color = ring.startTarget;

    Home_Btn = createSprite(this, "HomeBtn.png", {71.0f, top + 961.0f}, 0, 1.0f, 1.0f);

    auto callback = [this](stage::MenuItemImage* sender) { menuCloseCallback(sender); };
    Pause_Item = Pause_Control.addPauseItem(this, {69.0f, top + 858.0f}, 0, callback);

    // Has to come before addTaps, which copies the popup's button pointers as they are at that
    // moment; earlier they would still be null.
    levle_Fail();

    TransparentBg_Item = Pause_Control.addBackdrop(this, Visible_Center, 0, callback);
    Resume_Item = Pause_Control.addResumeItem(
        this, {.font = kPopupFont, .outline = {0, 0, 0, 255}, .outlineWidth = 2}, 0, callback);

    squeezeForTall(isIphone5Done, {Bg_Sprite});
    coverVisibleArea({Bg_Sprite});
    keepAtTop({Home_Btn, Pause_Item, bestCaption, Board_Best_Label});

    addTaps();
    return true;
}

// Which buttons answer depends on Is_GameOver, read at each tap through `when`, so nothing has to
// be registered again when the game ends.
void Crsy_Circle::addTaps() {
    // Over, the game hears only its popup: retry first; other taps on the popup do nothing.
    auto over = [this] { return Is_GameOver; };
    taps().add(
        {.node = Popup_Retry_Btn, .act = [this] { pressAndLeave(Popup_Retry_Btn, kRetry); }, .when = over});
    taps().add(
        {.node = Popup_Home_Btn, .act = [this] { pressAndLeave(Popup_Home_Btn, kHome); }, .when = over});
    taps().add({.node = Home_Btn,
                .act = [this] { pressAndLeave(Home_Btn, kHome); },
                .when = [this] { return !Is_GameOver; }});
}

void Crsy_Circle::levle_Fail() {
    Fail_Popup = stage::Layer::create();
    addChild(Fail_Popup);
    // The small scale is where gameOver's animation to full size starts from.
    Fail_Popup->setScale(0.2f);
    Fail_Popup->setVisible(false);

    TransparentBg_Sprite = createSprite(Fail_Popup, "TransparentBg.png", {384.0f, 512.0f}, 0, 3.0f, 3.0f);
    GameOver_Sprite = createSprite(Fail_Popup, "GameOver.png", {364.0f, 823.0f}, 0, 1.0f, 1.0f);
    HighScoreLbl_Sprite = createSprite(Fail_Popup, "High-Scorelbl.png", {356.0f, 586.0f}, 0, 1.0f, 1.0f);
    YourScore_Sprite = createSprite(Fail_Popup, "YourScore.png", {356.0f, 429.0f}, 0, 1.0f, 1.0f);
    Popup_Home_Btn = createSprite(Fail_Popup, "HomeBtn.png", {245.0f, 216.0f}, 0, 1.0f, 1.0f);
    Popup_Retry_Btn = createSprite(Fail_Popup, "RetryBtn.png", {533.0f, 220.0f}, 0, 1.0f, 1.0f);
    Popup_Score_Label = stage::Label::createWithTTF(std::to_string(Score_Count), kPopupFont, 60.0f);
    Popup_Score_Label->setPosition(348.0f, 354.0f);
    Fail_Popup->addChild(Popup_Score_Label);
    Popup_Best_Label = stage::Label::createWithTTF(std::to_string(storedBest(highScoreKey(choise_cirlce))),
                                                   kPopupFont, 60.0f);
    Popup_Best_Label->setPosition(344.0f, 512.0f);
    Fail_Popup->addChild(Popup_Best_Label);

    CommonClass::Vibrate(kVibrateMs);
}

// The time step is not used: each call adds the whole speed to the angle, so 60 calls at speed 1
// add 60. The reverse flag only changes the sign, so the needle turns back from where it is.
void Crsy_Circle::update(float) {
    const float speed = stage::SettingsStore::shared().getFloatForKey(kSpeedKey);
    Needle_Angle += Is_Reverse ? -speed : speed;
    Needle_Sprite->setRotation(Needle_Angle);
    for (int i = 0; i < Segment_Count; ++i) {
        stage::Sprite* marker = Marker_Sprite[static_cast<std::size_t>(i)];
        // A marker switched off stays off until the next showTarget, so the tip lingering on it,
        // or coming back over it, is not counted twice.
        if (marker->isVisible() && isObjectIntersect(marker->getPosition(), Tip_Marker, this))
            marker->setVisible(false);
    }
    // The tip went through the whole target.
    if (Segment_Count >= 1 && visibleMarkers() == 0)
        gameOver();
}

bool Crsy_Circle::onTouchBegan(stage::Touch*) {
    // Anywhere else is a game tap (the pause button's menu takes its own taps first).
    if (!Is_GameOver)
        gameTap();
    return true;
}

void Crsy_Circle::pressAndLeave(stage::Node* button, const Route& route) {
    // NOTE: the lock keeps a second tap from pressing again and starting a second scene change.
    makeBusy(kLeaveLockSeconds);
    tap_Sound();
    pressThen(button, kPress, leaveLater(route));
}

// Judges the tap by the markers left: two is a loss, one is a hit. Zero does not get here in play,
// because update ends the game in the same call that hides the last marker.
void Crsy_Circle::gameTap() {
    const int visible = visibleMarkers();
    Is_Reverse = !Is_Reverse;
    // Both ends of the target still shown: the tip has not reached it yet.
    if (visible == 2) {
        gameOver();
        return;
    }
    tap_Sound();
    Score_Label->runAction(stage::Sequence::create(
        {stage::ScaleTo::create(0.15f, 1.1f), stage::Ease::bounceOut(stage::ScaleTo::create(0.2f, 1.0f))}));
    // Score_Count is raised only in Rand_color below, hence the + 1: at 4 points the label shows
    // 5, and then the count becomes 5.
    Score_Label->setString(std::to_string(Score_Count + 1));
    Rand_color();
}

// The old target goes into nextTargetColour before it is replaced. The speed is worked out from
// the score that already includes this tap, and is written back only when it changes; update picks
// it up on its next call.
void Crsy_Circle::Rand_color() {
    const int colour = nextTargetColour(Segment_Count, Target_Color, &stage::arc4random);
    Target_Color = colour;
    ++Score_Count;
    stage::SettingsStore& store = stage::SettingsStore::shared();
    const float speed = store.getFloatForKey(kSpeedKey);
    const float raised = speedAfterScore(speed, Score_Count);
    if (raised != speed)
        store.setFloatForKey(kSpeedKey, raised);
    showTarget(colour);
}

// Clears all markers first, so one left on from the last target cannot add to the count. The
// needle's tint and symbol tell the player which segment to aim for.
void Crsy_Circle::showTarget(int colour) {
    for (stage::Sprite* marker : Marker_Sprite)
        marker->setVisible(false);
    const RingVariant& ring = ringVariant(choise_cirlce);
    Needle_Sprite->setColor(Segment_Colors[static_cast<std::size_t>(colour)]);
    markWithSymbol(Needle_Sprite, doruzEririSymbol(choise_cirlce, colour));
    // The bounds number the markers from 1 while the array starts at 0: bound 3 switches on
    // Marker_Sprite[2].
    for (int m : ring.bounds[static_cast<std::size_t>(colour)])
        Marker_Sprite[static_cast<std::size_t>(m - 1)]->setVisible(true);
}

int Crsy_Circle::visibleMarkers() const {
    int visible = 0;
    for (int i = 0; i < Segment_Count; ++i)
        visible += Marker_Sprite[static_cast<std::size_t>(i)]->isVisible() ? 1 : 0;
    return visible;
}

// Reached once per game: the flag shuts out further game taps, and unscheduling stops update from
// finding the target empty again.
void Crsy_Circle::gameOver() {
    Is_GameOver = true;
    unscheduleUpdate();

    Fail_Popup->setVisible(true);
    Fail_Popup->runAction(stage::Ease::elasticIn(stage::ScaleTo::create(0.2f, 1.0f), 0.2f));
    const std::string score = std::to_string(Score_Count);
    Popup_Score_Label->setString(score);
    // Read before the new score is stored, so an unbeaten best stays on the popup; a beaten one is
    // overwritten further down.
    Popup_Best_Label->setString(std::to_string(storedBest(highScoreKey(choise_cirlce))));

    playSound("RoundCircleWrong1.mp3");
    CommonClass::Vibrate(kVibrateMs);

    if (storeBestIfBeaten(highScoreKey(choise_cirlce), Score_Count)) {
        Popup_Best_Label->setString(score);
        Board_Best_Label->setString(score);
        fireCelebrationSparkles(this, Sparkle_Particle, kSparkleLead, kSparkleCadence, kSparkleZ);
        // 0.5 + 0.25 = 0.75 s, so the badge pops together with the first sparkle.
        popNewBestBadge(Fail_Popup, kDoruzBadgeAt, kSparkleLead + kSparkleCadence);
    }
}

// After a loss the loop must not be paused, as the popup's animation and the change of scene still
// have to run.
void Crsy_Circle::menuCloseCallback(stage::MenuItemImage* sender) {
    if (Is_GameOver)
        return;
    switch (sender->getTag()) {
    case ArcadePause::kPauseTag:
        tap_Sound();
        Pause_Control.pause();
        break;
    // The resume board does what the backdrop under it does.
    case ArcadePause::kResumeTag:
    case ArcadePause::kBackdropTag:
        tap_Sound();
        Pause_Control.resume();
        break;
    default:
        break;
    }
}

void Crsy_Circle::onBackKey() {
    // A paused loop would never finish the fade.
    Pause_Control.releaseLoopForLeaving();
    leaveBy(kBack);
}
