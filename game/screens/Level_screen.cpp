/*
 * Shows one of two pages at a time and opens the scene of the page tapped. Page_No holds the page
 * in view: the flips change it, showArrows() turns it into arrow opacities, and those decide which
 * arrow accepts a tap. The home, arrow and page handlers make the screen busy for a set time, to
 * hold back further taps while pages slide or the screen fades. The mini-games button has a touch
 * listener of its own and does its own checks.
 */
#include "screens/Level_screen.h"

#include "app/game_state.h"
#include "app/press.h"
#include "app/shared_effects.h"

#include "engine/action/actions.h"
#include "engine/scene/sprite.h"

namespace {

constexpr ScreenInput kInput = {
    .style = InputStyle::AllInput,
    .cancel = CancelHandling::Log,
};

// Opacity is also state here: HomeOrMininGame() compares with kLit, and the arrows are registered
// as onlyLit.
constexpr std::uint8_t kLit = 255;
constexpr std::uint8_t kDimmed = 150;
const stage::Vec2 kPageShown(377.0f, 520.0f);
// The side positions lie one slide of 1000 from the middle: 377 + 1000 = 1377 and 377 - 1000 =
// -623. The flips move the outgoing page by that same 1000, so these values and the flips must
// change together.
const stage::Vec2 kPageRight(1377.0f, 520.0f);
const stage::Vec2 kPageLeft(-623.0f, 520.0f);
constexpr float kSlideSeconds = 1.0f;
// Shorter than the slide: the next flip may start while the pages still settle.
constexpr float kFlipBusySeconds = 0.8f;
// Both outlast the fade that follows.
constexpr float kHomeBusySeconds = 13.0f;
constexpr float kPageBusySeconds = 25.0f;

constexpr Squash kPress{};

constexpr Route kHome = route(ScreenId::Level_screen, Exit::Home);
constexpr Route kBack = route(ScreenId::Level_screen, Exit::Back);
constexpr Route kMiniGames = route(ScreenId::Level_screen, Exit::MiniGames);
// By page: grooming, dress-up.
constexpr Route kPages[] = {route(ScreenId::Level_screen, Exit::Grooming),
                            route(ScreenId::Level_screen, Exit::DressUp)};

stage::Action* slide(stage::IntervalAction* move) {
    return stage::Ease::elasticOut(move, 1.0f);
}

} // namespace

Level_screen::Level_screen() : Screen(kInput) {}

bool Level_screen::init() {
    if (!ScreenLayer::init())
        return false;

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

    squeezeForTall(isIphone5, {Bg_Sprite});
    coverVisibleArea({Bg_Sprite});
    keepAtTop({MiniGame_Btn, Home_Btn});

    // WhichLevel also carries puzzle levels and mini-game difficulties; only 0 and 1 name a page.
    Page_No = WhichLevel == 1 ? 1 : 0;
    // Page_No is settled first, because both the arrows and the page put in the middle follow from
    // it; a WhichLevel of 7 gives page 0.
    showArrows();
    Page_Sprite[static_cast<std::size_t>(Page_No)]->setPosition(kPageShown);

    addTaps();
    return true;
}

void Level_screen::addTaps() {
    taps().add({.node = Home_Btn,
                .act =
                    [this] {
                        TapSound();
                        makeBusy(kHomeBusySeconds);
                        pressThen(Home_Btn, kPress, leaveLater(kHome));
                    },
                .ends = false});
    // The flips do not check their range. They rely on a dimmed arrow taking no tap: FlipBack() on
    // page 0 would index the pages with -1.
    taps().add({.node = Prv_Btn, .act = [this] { FlipBack(); }, .onlyLit = true});
    taps().add({.node = Next_Btn, .act = [this] { FlipForward(); }, .onlyLit = true});
    for (int p = 0; p < static_cast<int>(Page_Sprite.size()); ++p)
        taps().add({.node = Page_Sprite[static_cast<std::size_t>(p)],
                    .act = [this, p] { OpenPage(p); },
                    .ends = false});
}

// To be called after a change of Page_No. Page 0 gives 150 for the left arrow and 255 for the
// right, page 1 the reverse.
void Level_screen::showArrows() {
    Prv_Btn->setOpacity(kLit);
    Next_Btn->setOpacity(kLit);
    if (Page_No == 0)
        Prv_Btn->setOpacity(kDimmed);
    if (Page_No == 1)
        Next_Btn->setOpacity(kDimmed);
}

void Level_screen::FlipBack() {
    TapSound();
    makeBusy(kFlipBusySeconds);
    Page_No -= 1;
    showArrows();
    pressThen(Prv_Btn, kPress);
    stage::Sprite* incoming = Page_Sprite[static_cast<std::size_t>(Page_No)];
    stage::Sprite* outgoing = Page_Sprite[static_cast<std::size_t>(Page_No + 1)];
    // Both pages are set to their starting places because the last slide may not be over. The
    // outgoing one needs it most: MoveBy counts from where it stands.
    incoming->setPosition(kPageLeft);
    outgoing->setPosition(kPageShown);
    outgoing->runAction(slide(stage::MoveBy::create(kSlideSeconds, {1000.0f, 0.0f})));
    incoming->runAction(slide(stage::MoveTo::create(kSlideSeconds, kPageShown)));
}

void Level_screen::FlipForward() {
    TapSound();
    pressThen(Next_Btn, kPress);
    makeBusy(kFlipBusySeconds);
    // From page 0 this gives 1, so page 0 goes out to the left and page 1 comes in from the right.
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
    // init() reads this to pick the page, so coming back from the scene shows the same page unless
    // something else has written WhichLevel since.
    WhichLevel = page;
    setParticle(this, sprite->getPosition(), false);
    pressThen(sprite, kPress, leaveLater(kPages[page]));
}

// Acts when a touch ends, not when it begins or moves; isLeaving() keeps a second touch from
// asking for another route.
void Level_screen::HomeOrMininGame(stage::Button* sender, stage::Button::TouchEventType type) {
    // The button hears its own touches, so the busy background does not hold it back.
    if (type != stage::Button::TouchEventType::Ended || sender->getOpacity() != kLit || isLeaving())
        return;
    TapSound();
    goBy(kMiniGames);
}

void Level_screen::onBackKey() {
    leaveBy(kBack);
}
