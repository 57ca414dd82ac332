/*
 * Shows three difficulties for the game held in the global ChoiseLevel and starts that game at the
 * one tapped. init() builds the nodes, tints and names the banner after the game, and registers
 * the taps last, because addTaps() copies the node pointers that create_playarea() stores. A tap
 * on a button or caption ends in StartGame(), which writes the difficulty to a global and then
 * leaves by the game's route.
 */
#include "screens/LevelScreenWhell.h"

#include "app/CommonClass.h"
#include "app/content_name.h"
#include "app/game_state.h"
#include "app/press.h"
#include "app/shared_effects.h"

#include "engine/action/actions.h"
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

constexpr Squash kPress{.bounces = true};
// The difficulty buttons stand at 0.68 rather than 1, so their press names its own scales. `rest`
// reuses kButtonScale so that a button returns to the size it was laid out with.
constexpr Squash kButtonPress{.down = {0.58f, 0.58f}, .rest = {kButtonScale, kButtonScale}, .bounces = true};

constexpr Route kHome = route(ScreenId::LevelScreenWhell, Exit::Home);
constexpr Route kBack = route(ScreenId::LevelScreenWhell, Exit::Back);
// By ChoiseLevel 1..3.
constexpr Route kGames[] = {route(ScreenId::LevelScreenWhell, Exit::DodoroRudado),
                            route(ScreenId::LevelScreenWhell, Exit::DidivUrez),
                            route(ScreenId::LevelScreenWhell, Exit::DoruzEriri)};

} // namespace

LevelScreenWhell::LevelScreenWhell() : Screen(kInput) {}

bool LevelScreenWhell::init() {
    if (!ScreenLayer::init())
        return false;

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
    // The title is a child of the banner, so half the banner's size is its middle wherever the
    // banner itself stands.
    title->setPosition(size.width / 2.0f, size.height / 2.0f);
    banner->addChild(title);
    // With no valid game the banner stays untinted and its title empty, and StartGame() turns taps
    // down.
    if (ChoiseLevel >= 1 && ChoiseLevel <= 3) {
        const Banner& chosen = kBanners[static_cast<std::size_t>(ChoiseLevel - 1)];
        banner->setColor(chosen.tint);
        title->setString(chosen.title);
    }

    squeezeForTall(isIphone5Done, {Bg_Sprite});
    coverVisibleArea({Bg_Sprite});
    keepAtTop({Home_Btn});

    addTaps();
    return true;
}

void LevelScreenWhell::addTaps() {
    taps().add({.node = Home_Btn,
                .act =
                    [this] {
                        tap_Sound();
                        pressThen(Home_Btn, kPress);
                        goBy(kHome);
                    },
                .inputOff = true});
    // A difficulty's button or its caption.
    for (std::size_t i = 0; i < Level_Btn.size(); ++i) {
        // Captured by value, so the handlers keep 1, 2 and 3 after the loop has ended.
        const int difficulty = static_cast<int>(i) + 1;
        taps().add({.node = Level_Btn[i], .act = [this, difficulty] { StartGame(difficulty); }});
        taps().add({.node = Level_Label[i], .act = [this, difficulty] { StartGame(difficulty); }});
    }
}

void LevelScreenWhell::create_playarea() {
    for (std::size_t i = 0; i < Level_Btn.size(); ++i) {
        int k = static_cast<int>(i) + 1;
        stage::Sprite* button = stage::Sprite::create("UIPlayBtn.png");
        // The second loop moves the button to its place in kButtonAt before this method returns.
        button->setPosition(384.0f, 4700.0f);
        button->setScale(kButtonScale);
        addChild(button);

        stage::Size size = button->getContentSize();
        stage::Sprite* circle = stage::Sprite::create(numberedName("ColorCircle_%d.png", k));
        circle->setPosition(size.width / 2.0f, size.height / 2.0f);
        // Scaled within the button: 0.48 * 0.68 gives about 0.33 of the picture's size on the
        // layer.
        circle->setScale(0.48f);
        circle->setRotation(0.0f);
        button->addChild(circle);
        circle->runAction(stage::RepeatForever::create(stage::RotateBy::create(2.0f, 360.0f)));

        stage::Label* label =
            stage::Label::createWithTTF("", "Shrikhand-Regular.ttf", k == 2 ? 50.0f : 60.0f);
        label->enableOutline(stage::Color4B(55, 145, 207, 255), 3);
        // A sibling of the button, not its child, so it keeps its own scale and is tapped and
        // pressed as a node of its own.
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

// Takes 1 to 3; the value less one indexes the arrays with no check. The button and its caption
// are both pressed, whichever was tapped.
void LevelScreenWhell::StartGame(int difficulty) {
    // Only reached through the mini-game menu, which always sets a game.
    if (ChoiseLevel < 1 || ChoiseLevel > 3)
        return;
    auto index = static_cast<std::size_t>(difficulty - 1);
    TouchOff();
    tap_Sound();
    pressThen(Level_Btn[index], kButtonPress);
    pressThen(Level_Label[index], kPress);
    if (ChoiseLevel == 3)
        // Doruz Eriri numbers its variants 1 easy, 3 medium, 2 hard.
        choise_cirlce = difficulty == 2 ? 3 : difficulty == 3 ? 2 : 1;
    else
        WhichLevel = difficulty;
    // The difficulty has to be stored before this, since the way to the game is taken here.
    // ChoiseLevel 2 takes kGames[1], the DidivUrez exit.
    goBy(kGames[static_cast<std::size_t>(ChoiseLevel - 1)]);
}

void LevelScreenWhell::onBackKey() {
    leaveBy(kBack);
}
