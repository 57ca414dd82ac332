/*
 * Lets the player pick one of three games and passes the choice on in the global ChoiseLevel, as a
 * number from 1 to 3. init() creates the buttons from the kGames table, then addTaps() ties them
 * to their numbers, so it has to run once the buttons exist. A game tap stores the number and
 * leaves by one shared route, while home goes out after its squash.
 */
#include "screens/MainLevleScreen.h"

#include "app/game_state.h"
#include "app/press.h"
#include "app/shared_effects.h"

#include "engine/action/actions.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"

namespace {

constexpr ScreenInput kInput = {
    .style = InputStyle::ListenerFlag,
    .cancel = CancelHandling::Unbound,
    .touchUpLog = TouchUpLog::Plain,
};

struct Game {
    const char* title;
    stage::Vec2 position;
    stage::Color3B tint;
};
// The order is a contract: entry i becomes ChoiseLevel i + 1, and the difficulty menu looks up its
// banner and route by that number.
constexpr std::array<Game, 3> kGames = {{
    {"Dodoro Rudado", {384.0f, 762.0f}, {209, 83, 130}},
    {"Didiv Urez", {384.0f, 562.0f}, {110, 91, 204}},
    {"Doruz Eriri", {384.0f, 362.0f}, {255, 108, 0}},
}};

// The home button's squash and fade take less than this; taps meanwhile go nowhere.
constexpr float kHomeTouchOffSeconds = 2.0f;
constexpr Squash kHomePress{};
constexpr Squash kGamePress{.seconds = 0.15f, .bounces = true};

constexpr Route kHome = route(ScreenId::MainLevleScreen, Exit::Home);
constexpr Route kGame = route(ScreenId::MainLevleScreen, Exit::Game);
constexpr Route kBack = route(ScreenId::MainLevleScreen, Exit::Back);

} // namespace

MainLevleScreen::MainLevleScreen() : Screen(kInput) {}

bool MainLevleScreen::init() {
    if (!ScreenLayer::init())
        return false;

    Bg_Sprite = createSprite(this, "LevelBg.png", {384.0f, 512.0f}, 0, 1.0f, 1.0f);

    for (std::size_t i = 0; i < kGames.size(); ++i) {
        stage::Sprite* button = stage::Sprite::create("LevelRedirect.png");
        button->setScale(0.0f);
        // The buttons pop up one after another: the delays are 0.6, 0.8 and 1.0 seconds, and the
        // last is full size at 1.5. backOut overshoots a little before it settles.
        button->runAction(stage::Sequence::create({
            stage::DelayTime::create(0.4f + 0.2f * static_cast<float>(i + 1)),
            stage::Ease::backOut(stage::ScaleTo::create(0.5f, 1.0f)),
        }));
        addChild(button);
        stage::Size size = button->getContentSize();
        stage::Label* label = stage::Label::createWithTTF(kGames[i].title, "Shrikhand-Regular.ttf", 65.0f);
        label->setPosition(size.width / 2.0f, size.height / 2.0f);
        // As a child the label grows from nothing together with the button.
        button->addChild(label);
        button->setPosition(kGames[i].position);
        // The button alone: its label stays white.
        button->setColor(kGames[i].tint);
        Game_Btn[i] = button;
        Game_Label[i] = label;
    }

    Home_Btn = stage::Sprite::create("HomeBtn.png");
    Home_Btn->setPosition(90.0f, 938.0f + static_cast<float>(i5_Height1));
    addChild(Home_Btn);

    squeezeForTall(isIphone5Done, {Bg_Sprite});
    coverVisibleArea({Bg_Sprite});
    keepAtTop({Home_Btn});

    addTaps();
    return true;
}

void MainLevleScreen::addTaps() {
    taps().add({.node = Home_Btn,
                .act =
                    [this] {
                        tap_Sound();
                        // The route is handed to the press as its follow-up, so the squash is seen
                        // before the screen goes.
                        pressThen(Home_Btn, kHomePress, leaveLater(kHome));
                        Touch_Method(kHomeTouchOffSeconds);
                    },
                .ends = false});
    for (std::size_t i = 0; i < Game_Btn.size(); ++i) {
        const int game = static_cast<int>(i) + 1;
        taps().add({.node = Game_Btn[i],
                    .act =
                        [this, game] {
                            pressThen(Game_Btn[static_cast<std::size_t>(game - 1)], kGamePress);
                            tap_Sound();
                            // Set before goBy(), because the difficulty menu reads it to know
                            // which game was chosen.
                            ChoiseLevel = game;
                            goBy(kGame);
                        },
                    .inputOff = true,
                    .ends = false});
    }
}

void MainLevleScreen::onBackKey() {
    leaveBy(kBack);
}
