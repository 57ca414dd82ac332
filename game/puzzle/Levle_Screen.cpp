/*
 * Builds the puzzle's level select and turns its pages. `init` creates every level button up
 * front, at scale 0, and grows in the first nine, so turning a page only rescales sprites that
 * already exist. Opacity carries the lock state: dimmed level and arrow buttons fail the `onlyLit`
 * condition their taps ask for. `Next_Work` finds its place from the scales on screen, while
 * `Prv_work` goes by `Page_No`, so both have to stay in step. A level tap stores the choice in
 * `WhichLevel` before the route to the play scene starts.
 */
#include "puzzle/Levle_Screen.h"

#include "app/CommonClass.h"
#include "app/game_state.h"
#include "app/press.h"
#include "app/shared_effects.h"
#include "puzzle/puzzle_backdrop.h"
#include "puzzle/puzzle_progress.h"

#include "engine/action/actions.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"

#include <algorithm>
#include <string>

namespace {

constexpr ScreenInput kInput = {
    .style = InputStyle::AllInput,
    .cancel = CancelHandling::Ignore,
    .touchUpLog = TouchUpLog::Padded,
};

// Outlasts the 0.9 s press before the scene changes.
constexpr float kLockSeconds = 15.0f;
constexpr Squash kPress{.pause = 0.5f};
// The home button idles squashed to 1.0 x 0.8, so its press has to settle back to that shape and
// not to full height.
constexpr Squash kHomePress{.rest = {1.0f, 0.8f}, .pause = 0.5f};

constexpr Route kLevel = route(ScreenId::Levle_Screen, Exit::Level);
constexpr Route kHome = route(ScreenId::Levle_Screen, Exit::Home);
constexpr Route kBack = route(ScreenId::Levle_Screen, Exit::Back);

constexpr std::uint8_t kUsable = 255;
constexpr std::uint8_t kDimmed = 150;
// One 3 x 3 grid; the 20 levels fill pages of 9, 9 and 2.
constexpr int kPageSize = 9;
constexpr int kLabelZ = 100;

} // namespace

Levle_Screen::Levle_Screen() : Screen(kInput) {}

bool Levle_Screen::init() {
    if (!ScreenLayer::init())
        return false;

    Bg_Sprite = addSkyBackdrop(this);
    coverVisibleArea({Bg_Sprite});
    setBusyNode(Bg_Sprite);
    CommonClass::FullAd();

    // Pops in, flips once, rests, and vanishes to pop in again.
    Logo_Sprite = stage::Sprite::create("coollogo.png");
    Logo_Sprite->setScale(0.0f);
    Logo_Sprite->setPosition(384.0f, 900.0f);
    addChild(Logo_Sprite);
    // Ends at scale 0, the same scale the sprite starts with, so each of the 4.9 s rounds joins
    // the next without a jump.
    Logo_Sprite->runAction(stage::RepeatForever::create(stage::Sequence::create({
        stage::ScaleTo::create(0.5f, 1.1f),
        stage::Ease::elasticInOut(stage::ScaleTo::create(0.5f, 1.0f), 0.3f),
        stage::DelayTime::create(0.5f),
        stage::ScaleTo::create(0.4f, -1.0f, 1.0f),
        stage::ScaleTo::create(0.4f, 1.0f, 1.0f),
        stage::DelayTime::create(2.1f),
        stage::ScaleTo::create(0.5f, 0.0f),
    })));

    Home_Btn = stage::Sprite::create("PlayareaHomeBtn.png");
    Home_Btn->setScale(0.0f);
    Home_Btn->setPosition(80.0f, 950.0f);
    addChild(Home_Btn);
    // The zero-length last step drops the button to scale 0 at once, so the pop-in replays about
    // every 6 s.
    Home_Btn->runAction(stage::RepeatForever::create(stage::Sequence::create({
        stage::ScaleTo::create(0.5f, 1.1f),
        stage::Ease::elasticInOut(stage::ScaleTo::create(0.5f, 1.0f, 0.8f), 0.3f),
        stage::DelayTime::create(5.0f),
        stage::ScaleTo::create(0.0f, 0.0f),
    })));
    if (isIphone5)
        Home_Btn->setScaleY(0.8f);
    keepAtTop({Home_Btn});

    constexpr float kColumns[] = {175.0f, 375.0f, 575.0f};
    constexpr float kRows[] = {744.0f, 544.0f, 344.0f};
    // Pages share the same nine places. Level 12 has k = 11: column 11 % 3 = 2 gives x 575, row
    // (11 % 9) / 3 = 0 gives y 744, the top right of the second page.
    for (int k = 0; k < kPuzzleLevelCount; ++k)
        Btn_Pos.emplace_back(kColumns[k % 3], kRows[(k % kPageSize) / 3]);

    stage::SettingsStore& store = stage::SettingsStore::shared();
    const PuzzleMode mode = chosenPuzzleMode();
    for (int k = 0; k < kPuzzleLevelCount; ++k) {
        stage::Sprite* button = stage::Sprite::create("levelnuber_btn.png");
        Level_Btn[k] = button;
        addChild(button);
        const stage::Size size = button->getContentSize();

        Level_Label[k] = stage::Label::createWithTTF(std::to_string(k + 1), "Marker Felt.ttf", 48.0f);
        Level_Label[k]->setScale(1.0f);
        Level_Label[k]->setTextColor({0, 0, 0, 255});
        Level_Label[k]->setPosition(size.width / 2.0f, size.height / 2.0f + 5.0f);
        button->addChild(Level_Label[k], kLabelZ);

        button->setPosition(Btn_Pos[k]);
        // Three outcomes: a locked level is dimmed and gets no time, an open one in master mode
        // shows its stored result if it has one, and the rest keep only their number.
        // `Time_Label[k]` stays null wherever no result is shown.
        if (!isLevelOpen(store, mode, k + 1)) {
            button->setOpacity(kDimmed);
        } else if (const auto ticks =
                       mode == PuzzleMode::Master ? masterResult(store, k + 1) : std::nullopt) {
            Time_Label[k] = stage::Label::createWithTTF(ticksText(*ticks), "Marker Felt.ttf", 25.0f);
            Time_Label[k]->setScale(1.0f);
            Time_Label[k]->setTextColor({0, 0, 0, 255});
            Time_Label[k]->setPosition(size.width / 2.0f, size.height / 2.0f - 30.0f);
            button->addChild(Time_Label[k], kLabelZ);
        }

        // Buttons past the first page stay at 0 until `Next_Work` grows them in.
        button->setScale(0.0f);
        if (k < kPageSize)
            showButton(button);
    }

    Next_Btn = stage::Sprite::create("NextBtn_Lv.png");
    Next_Btn->setPosition(700.0f, 220.0f);
    addChild(Next_Btn);
    Prv_Btn = stage::Sprite::create("Prv_Btn_Lv.png");
    Prv_Btn->setPosition(80.0f, 220.0f);
    addChild(Prv_Btn);
    // The first page has nothing before it; `Next_Work` lights this button again.
    Prv_Btn->setOpacity(kDimmed);
    Page_No = 0;

    addTaps();
    return true;
}

void Levle_Screen::addTaps() {
    // NOTE: a button at scale 0 still has a box of one point at its centre; hidden buttons of the other
    // pages stand at the same places, so every entry asks for a box with an area.
    taps().add({.node = Next_Btn,
                .act =
                    [this] {
                        tap_Sound();
                        pressThen(Next_Btn, kPress);
                        Next_Work();
                    },
                .ends = false,
                .onlyLit = true,
                .onlyIdle = true,
                .onlyWithArea = true});
    taps().add({.node = Prv_Btn,
                .act =
                    [this] {
                        tap_Sound();
                        pressThen(Prv_Btn, kPress);
                        Prv_work();
                    },
                .ends = false,
                .onlyLit = true,
                .onlyIdle = true,
                .onlyWithArea = true});
    taps().add({.node = Home_Btn,
                .act =
                    [this] {
                        tap_Sound();
                        makeBusy(kLockSeconds);
                        pressThen(Home_Btn, kHomePress, leaveLater(kHome));
                    },
                .ends = false,
                .onlyWithArea = true});
    // `k` is captured by value, so each button keeps its own index; `OpenLevel` takes the level
    // number, which is one higher.
    for (int k = 0; k < kPuzzleLevelCount; ++k)
        taps().add({.node = Level_Btn[k],
                    .act = [this, k] { OpenLevel(k + 1); },
                    .ends = false,
                    .onlyLit = true,
                    .onlyWithArea = true});
}

// `level` counts from 1, the button array from 0. `WhichLevel` has to be set before the scene
// changes, because the play scene builds the level it names.
void Levle_Screen::OpenLevel(int level) {
    tap_Sound();
    makeBusy(kLockSeconds);
    WhichLevel = level;
    pressThen(Level_Btn[level - 1], kPress, leaveLater(kLevel));
}

void Levle_Screen::showButton(stage::Sprite* button) {
    button->runAction(stage::Sequence::create(
        {stage::ScaleTo::create(0.3f, 1.1f), stage::Ease::backInOut(stage::ScaleTo::create(0.3f, 1.0f))}));
}

void Levle_Screen::hideButtons() {
    // NOTE: a page still growing in would otherwise go on growing over the next one.
    for (stage::Sprite* button : Level_Btn) {
        button->stopAllActions();
        button->setScale(0.0f);
    }
}

// The highest button above half scale marks the end of the page being left, so this has to be read
// before `hideButtons` sets the scales to 0. From the first page a = 8 and levels 10 to 18 grow
// in; from the second a = 17 and only levels 19 and 20 do, as the clamp stops at the last index.
void Levle_Screen::Next_Work() {
    int a = 0;
    for (int k = 0; k < kPuzzleLevelCount; ++k)
        if (Level_Btn[k]->getScaleX() > 0.5f)
            a = k;
    hideButtons();
    ++Page_No;
    for (int k = a + 1; k <= std::min(a + kPageSize, kPuzzleLevelCount - 1); ++k)
        showButton(Level_Btn[k]);
    // Holds only when leaving the second page (a = 17, against 8 on the first), so the arrow dims
    // on arrival at the last page.
    if (a > kPageSize)
        Next_Btn->setOpacity(kDimmed);
    Prv_Btn->setOpacity(kUsable);
}

// Going back can only land on the first or second page, and both are full, so the loop needs no
// clamp: page 1 shows indices 9 to 17, all below 20.
void Levle_Screen::Prv_work() {
    hideButtons();
    --Page_No;
    const int first = Page_No == 0 ? 0 : kPageSize;
    for (int k = first; k < first + kPageSize; ++k)
        showButton(Level_Btn[k]);
    if (Page_No == 0)
        Prv_Btn->setOpacity(kDimmed);
    Next_Btn->setOpacity(kUsable);
}

void Levle_Screen::onBackKey() {
    makeBusy(kLockSeconds);
    goBy(kBack);
}
