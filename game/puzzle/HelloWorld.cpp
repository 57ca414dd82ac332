/*
 * Runs a tracing puzzle: the player drags from dot to dot to redraw a figure, using each line
 * once, against an optional countdown. init() builds the guide, the dots, the table of open lines
 * and two hidden popups from the chosen level. A touch picks up the stroke at a dot, a move can
 * trace lines and shift Cur_Dot, and lifting the finger pauses the stroke, with Line_Open, Cur_Dot
 * and Line_Count kept between touches. A finished figure records the result and shows the win
 * popup; a dead end or a spent countdown shows the fail popup.
 */
#include "puzzle/HelloWorld.h"

#include "app/celebration.h"
#include "app/game_state.h"
#include "app/press.h"
#include "app/shared_effects.h"
#include "puzzle/puzzle_backdrop.h"
#include "puzzle/puzzle_progress.h"

#include "engine/action/actions.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

#include <algorithm>
#include <string>

namespace {

constexpr ScreenInput kInput = {
    .style = InputStyle::AllInput,
    .cancel = CancelHandling::Ignore,
    .touchUpLog = TouchUpLog::Padded,
};

constexpr stage::Vec2 kCentre{384.0f, 512.0f};
constexpr float kLineRadius = 5.0f;
const stage::Color4F kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const stage::Color4F kYellow{1.0f, 1.0f, 0.0f, 1.0f};
const stage::Color4F kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// Outlasts the 0.9 s press before the scene changes, so a second press never starts a second change.
constexpr float kLockSeconds = 15.0f;
constexpr stage::Vec2 kPressed{0.9f, 0.9f};
constexpr stage::Vec2 kRest{1.0f, 0.8f};
// The undo arrow is drawn mirrored.
constexpr stage::Vec2 kUndoPressed{-0.9f, 0.9f};
constexpr stage::Vec2 kUndoRest{-1.0f, 0.8f};

constexpr Route kRetry = route(ScreenId::HelloWorld, Exit::Retry);
constexpr Route kHome = route(ScreenId::HelloWorld, Exit::Home);
constexpr Route kBack = route(ScreenId::HelloWorld, Exit::Back);

constexpr int kTimerTag = 50;
// Counted in ticks, not seconds: each kTickSeconds takes off 1, so 100 ticks last 50 seconds.
constexpr float kTimerStart = 100.0f;
constexpr float kTickSeconds = 0.5f;
// In the top row between the retry and back buttons.
constexpr stage::Vec2 kTimerPos{384.0f, 962.0f};

constexpr int kPopupZ = 100;
constexpr int kSparkleZ = 10000000;
constexpr float kSparkleCadence = 0.25f;

// Grows in from nothing, overshoots a little and settles; then rests.
stage::Action* titlePulse() {
    // The first pass starts from scale 0; when repeated, later passes start from 1.0 and so dip to
    // 0.9 first. One pass takes 4.5 s, 3 s of it at rest.
    return stage::Sequence::create({stage::ScaleTo::create(0.5f, 0.9f), stage::ScaleTo::create(0.5f, 1.1f),
                                    stage::ScaleTo::create(0.5f, 1.0f), stage::DelayTime::create(3.0f)});
}

// Run on the popup's own layer, so stopAllActions() on the screen, which ends the countdown, does
// not stop the popup from growing.
stage::Action* popupShow() {
    return stage::Sequence::create(
        {stage::ScaleTo::create(0.3f, 1.1f), stage::Ease::backInOut(stage::ScaleTo::create(0.3f, 1.0f))});
}

// A popup over the play scene, built hidden (scale 0): the frame and a title that pulses forever.
stage::Layer* addPopup(stage::Node* scene, const char* title, stage::Sprite*& frame,
                       stage::Sprite*& heading) {
    stage::Layer* popup = stage::Layer::create();
    scene->addChild(popup, kPopupZ);
    popup->setScale(0.0f);
    frame = createSprite(popup, "Rectangle.png", kCentre, 0, 1.0f, 1.25f);
    heading = createSprite(popup, title, {384.0f, 712.0f}, 0, 0.0f, 0.0f);
    heading->runAction(stage::RepeatForever::create(titlePulse()));
    return popup;
}

// Popups are never removed, only scaled, so scale stands for visibility. The result turns true
// partway through the growth from 0 to 1.1, not at the moment the popup is started.
bool isShown(const stage::Node* popup) {
    return popup->getScaleX() > 0.5f;
}

} // namespace

HelloWorld::HelloWorld() : Screen(kInput) {}

bool HelloWorld::init() {
    if (!ScreenLayer::init())
        return false;

    Bg_Sprite = addSkyBackdrop(this);
    coverVisibleArea({Bg_Sprite});
    setBusyNode(Bg_Sprite);

    // Without timer_work there is no countdown, and only a dead end can fail the level.
    if (timer_work) {
        Timer_Label = stage::Label::createWithTTF("00:00", "Marker Felt.ttf", 30.0f);
        Timer_Label->setPosition(kTimerPos);
        Timer_Label->setScale(1.0f);
        Timer_Label->setTextColor({255, 255, 255, 255});
        addChild(Timer_Label, 100, kTimerTag);
        Timer_Label->setFontSize(50.0f);
        Time_Left = kTimerStart;
        Timer_Label->setString(ticksText(Time_Left));
        // The countdown runs on the screen itself, which is why stopAllActions() on a win or a
        // dead end is enough to end it.
        runAction(stage::RepeatForever::create(stage::Sequence::create(
            {stage::DelayTime::create(kTickSeconds), stage::CallFunc::create([this] { countdownTick(); })})));
    }

    Banner_Sprite = stage::Sprite::create("Layer-9.png");
    Banner_Sprite->setPosition(384.0f, 870.0f);
    Banner_Sprite->setScale(0.0f);
    addChild(Banner_Sprite);
    // Played once, unlike the popup titles, so the banner stays at full size afterwards.
    Banner_Sprite->runAction(titlePulse());

    // Traced lines over the yellow drag line, both over the guide.
    Figure_Node = stage::DrawNode::create();
    addChild(Figure_Node);
    Drag_Node = stage::DrawNode::create();
    addChild(Drag_Node);
    Line_Node = stage::DrawNode::create();
    addChild(Line_Node);

    // Fills Figure_Points, so it has to come before Win_value(), which counts them.
    Fist_Time_Draw_Node();
    Dot_Pos_Choise();

    // The finger's hit box: the dot picture, never drawn.
    Main_Dot = stage::Sprite::create("main_Dot.png");
    addChild(Main_Dot);
    Main_Dot->setVisible(false);

    // Every pair of dots starts open, joined or not. Dot_Connection says which pairs are lines of
    // the figure, and Line_Open only says which of them are still untraced.
    const int n = dotCount();
    for (int i = 0; i < n; ++i)
        std::fill_n(Line_Open[i].begin(), n, true);

    Dot_Diff_Dot_Connction();
    Line_Count = 0;
    Is_Started = false;
    Win_value();

    Retry_Btn = stage::Sprite::create("retry.png");
    Retry_Btn->setPosition(66.0f, 962.0f);
    addChild(Retry_Btn);
    Undo_Btn = stage::Sprite::create("undo.png");
    Undo_Btn->setPosition(702.0f, 962.0f);
    Undo_Btn->setScaleX(-1.0f);
    addChild(Undo_Btn);
    if (isIphone5) {
        Retry_Btn->setScaleY(0.8f);
        Undo_Btn->setScaleY(0.8f);
    }
    keepAtTop({Retry_Btn, Undo_Btn, Timer_Label});

    LEvle_Fail_Popup();
    level_win_Popup();

    // Comes last because each tap is given its button's pointer here, so the top buttons and both
    // popups must already exist.
    addTaps();
    return true;
}

void HelloWorld::addTaps() {
    // NOTE: a popup at scale 0 has no inverse transform, so its buttons are only asked once it shows.
    auto winShown = [this] { return isWinShown(); };
    auto noPopup = [this] { return !isFailShown() && !isWinShown(); };
    taps().add({.node = Win_Retry,
                .act = [this] { pressAndLeave(Win_Retry, kPressed, kRest, kRetry); },
                .onlyIdle = true,
                .when = winShown});
    taps().add({.node = Win_Home,
                .act = [this] { pressAndLeave(Win_Home, kPressed, kRest, kHome); },
                .onlyIdle = true,
                .when = winShown});
    taps().add({.node = Fail_Retry,
                .act = [this] { pressAndLeave(Fail_Retry, kPressed, kRest, kRetry); },
                .when = [this] { return isFailShown(); }});
    // The stroke may start on the same touch.
    taps().add({.node = Retry_Btn,
                .act = [this] { pressAndLeave(Retry_Btn, kPressed, kRest, kRetry); },
                .ends = false,
                .when = noPopup});
    // Leaves the puzzle by the home route; no traced line is taken back.
    taps().add({.node = Undo_Btn,
                .act = [this] { pressAndLeave(Undo_Btn, kUndoPressed, kUndoRest, kHome); },
                .ends = false,
                .when = noPopup});
}

void HelloWorld::Fist_Time_Draw_Node() {
    // Each point is joined to the one before it, so the guide is one unbroken path and a list of
    // fewer than two points draws nothing.
    std::vector<stage::Vec2> points = figurePoints(puzzleLevel(WhichLevel));
    Figure_Points.insert(Figure_Points.end(), points.begin(), points.end());
    for (std::size_t i = 1; i < Figure_Points.size(); ++i)
        Figure_Node->drawSegment(Figure_Points[i - 1], Figure_Points[i], kLineRadius, kWhite);
}

void HelloWorld::Dot_Pos_Choise() {
    const PuzzleLevel& level = puzzleLevel(WhichLevel);
    Dot_Pos.insert(Dot_Pos.end(), level.dots.begin(), level.dots.end());
    for (int i = 0; i < dotCount(); ++i) {
        Level_Dot[i] = stage::Sprite::create("main_Dot.png");
        addChild(Level_Dot[i]);
        Level_Dot[i]->setPosition(Dot_Pos[i]);
    }
}

void HelloWorld::Dot_Diff_Dot_Connction() {
    Dot_Connection = dotConnections(puzzleLevel(WhichLevel));
}

void HelloWorld::Win_value() {
    // A path has one more point than it has lines, so the level is won when Line_Count + 1 reaches
    // this. A figure of 5 points is won at the 4th line.
    Win_Points = static_cast<int>(Figure_Points.size());
}

// Returns true on every path, even when no dot is hit; Is_Drawing is what tells onTouchMoved()
// whether a stroke is under way.
bool HelloWorld::onTouchBegan(stage::Touch*) {
    // A popup takes every touch its buttons do not.
    if (isFailShown() || isWinShown())
        return true;

    // Once a line is traced, a lifted stroke can only be picked up again at the dot where it
    // stopped, and not after the figure is finished.
    if (Is_Started) {
        if (Line_Count + 1 != Win_Points && !Is_Drawing &&
            Level_Dot[Cur_Dot]->getBoundingBox().contains(Touch_Point)) {
            tap_Sound();
            Main_Dot->setPosition(Last_Pos);
            Is_Drawing = true;
        }
        return true;
    }
    // Until the first line is traced any dot may start the stroke.
    for (int i = 0; i < dotCount() && !Is_Drawing; ++i) {
        // The loop ends at the first hit, so where dot boxes overlap the lower index wins. Lifting
        // the finger before any line is traced leaves Is_Started false, and another dot may be
        // chosen next time.
        if (Level_Dot[i]->getBoundingBox().contains(Touch_Point)) {
            tap_Sound();
            Cur_Dot = i;
            Last_Pos = Dot_Pos[i];
            Main_Dot->setPosition(Last_Pos);
            Is_Drawing = true;
        }
    }
    return true;
}

void HelloWorld::onTouchMoved(stage::Touch*) {
    if (!Is_Drawing)
        return;
    Drag_Node->clear();
    Main_Dot->setPosition(Touch_Point);
    // Drawn before the dots are tested, so after a line is traced the yellow line still starts at
    // the old dot until the next move redraws it.
    Drag_Node->drawSegment(Last_Pos, Touch_Point, kLineRadius, kYellow);

    std::array<stage::Rect, kMaxLevelDots> dotBoxes;
    for (int i = 0; i < dotCount(); ++i)
        dotBoxes[static_cast<std::size_t>(i)] = Level_Dot[i]->getBoundingBox();
    const std::span<const stage::Rect> boxes(dotBoxes.data(), static_cast<std::size_t>(dotCount()));
    const stage::Rect finger = Main_Dot->getBoundingBox();
    // One pass in dot order: a dot taken here becomes the stroke's end for the dots after it, so a
    // fast finger can trace two lines in one move.
    for (int i = nextDotTaken(0, Cur_Dot, Dot_Connection[Cur_Dot], Line_Open, boxes, finger); i >= 0;
         i = nextDotTaken(i + 1, Cur_Dot, Dot_Connection[Cur_Dot], Line_Open, boxes, finger)) {
        ++Line_Count;
        // Closed in both directions, so the line cannot be traced again from either end.
        Line_Open[i][Cur_Dot] = false;
        Line_Open[Cur_Dot][i] = false;
        Is_Started = true;
        Line_Node->drawSegment(Dot_Pos[Cur_Dot], Dot_Pos[i], kLineRadius, kBlue);
        Cur_Dot = i;
        Last_Pos = Dot_Pos[i];
        // Tested before Level_Fail_Check(): the last line can end on a dot with no open lines
        // left, which would otherwise count as a dead end.
        if (Line_Count + 1 == Win_Points) {
            winSequence();
            return;
        }
        Level_Fail_Check();
    }
}

// Cur_Dot, Last_Pos and the traced lines are kept, so the stroke can go on from the same dot.
void HelloWorld::onTouchEnded(stage::Touch*) {
    Is_Drawing = false;
    Drag_Node->clear();
}

// There is no button to animate, so this goes straight to the route instead of through
// pressAndLeave().
void HelloWorld::onBackKey() {
    makeBusy(kLockSeconds);
    goBy(kBack);
}

// Expects Cur_Dot to be the dot just reached, with the line to it already closed. If dot 2 joins
// dots 1 and 3, arriving from 1 leaves 2-3 open and play goes on; if 2-3 was traced earlier,
// nothing is open and the level fails.
void HelloWorld::Level_Fail_Check() {
    for (int j : Dot_Connection[Cur_Dot])
        if (Line_Open[j][Cur_Dot])
            return;
    // Ends the countdown, which would otherwise run out later and start the fail popup a second
    // time.
    stopAllActions();
    Is_Drawing = false;
    Drag_Node->clear();
    showFailPopup();
}

void HelloWorld::countdownTick() {
    // The tick that reaches 0 returns no new text to the label, which keeps showing the text for 1
    // behind the popup.
    Time_Left -= 1.0f;
    if (Time_Left > 0.0f) {
        if (auto* label = dynamic_cast<stage::Label*>(getChildByTag(kTimerTag)))
            label->setString(ticksText(Time_Left));
        return;
    }
    Is_Drawing = false;
    Drag_Node->clear();
    showFailPopup();
    stopAllActions();
}

// The lock is set before the press animation starts, and the change of screen is handed to
// pressThen() as the step to follow it.
void HelloWorld::pressAndLeave(stage::Node* button, stage::Vec2 press, stage::Vec2 rest, const Route& route) {
    tap_Sound();
    makeBusy(kLockSeconds);
    pressThen(button, {.down = press, .rest = rest, .pause = 0.5f}, leaveLater(route));
}

void HelloWorld::LEvle_Fail_Popup() {
    Fail_Layer = addPopup(this, "Level_Fail.png", Fail_Frame, Fail_Title);
    Fail_Retry = createSprite(Fail_Layer, "retry.png", {384.0f, 312.0f}, 0, 1.0f, isIphone5 ? 0.8f : 1.0f);
}

void HelloWorld::level_win_Popup() {
    Win_Layer = addPopup(this, "Lable_Complet.png", Win_Frame, Win_Title);
    Win_Retry = createSprite(Win_Layer, "retry.png", {184.0f, 312.0f}, 0, 1.0f, 1.0f);
    Win_Home = createSprite(Win_Layer, "PlayareaHomeBtn.png", {584.0f, 312.0f}, 0, 1.0f, 1.0f);
}

// Reads Fail_Layer without a null check, so init() must have built the popups before any touch or
// tap condition asks; the same holds for isWinShown().
bool HelloWorld::isFailShown() const {
    return isShown(Fail_Layer);
}

bool HelloWorld::isWinShown() const {
    return isShown(Win_Layer);
}

void HelloWorld::showFailPopup() {
    Fail_Layer->runAction(popupShow());
}

void HelloWorld::winSequence() {
    Main_Dot->setScale(0.0f);
    Is_Drawing = false;
    Drag_Node->clear();
    // Ends the countdown.
    stopAllActions();

    // Saves the ticks used, not seconds: with 70 left the result is 100 - 70 = 30, which is 15
    // seconds of play.
    recordPuzzleWin(stage::SettingsStore::shared(), chosenPuzzleMode(), WhichLevel, kTimerStart - Time_Left);

    Win_Layer->runAction(stage::Sequence::create({
        stage::ScaleTo::create(0.3f, 1.1f),
        stage::Ease::backInOut(stage::ScaleTo::create(0.3f, 1.0f)),
        stage::DelayTime::create(0.05f),
        stage::CallFunc::create([this] { celebrate(); }),
    }));
}

// Called by the win popup's own sequence once it has settled, 0.3 + 0.3 + 0.05 = 0.65 s after it
// began to grow.
void HelloWorld::celebrate() {
    fireCelebrationSparkles(this, Sparkle_Particle, 0.0f, kSparkleCadence, kSparkleZ);
}
