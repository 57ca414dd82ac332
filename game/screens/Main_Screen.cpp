#include "screens/Main_Screen.h"

#include "app/NativeAlert.h"
#include "app/game_state.h"
#include "app/press.h"
#include "app/shared_effects.h"
#include "screens/WebLinks.h"
#include "screens/WebPoster.h"
#include "screens/moregame.h"

#include "engine/action/actions.h"
#include "engine/core/director.h"
#include "engine/platform/audio.h"
#include "engine/platform/random.h"
#include "engine/platform/url_opener.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"

namespace {

// The room the privacy link keeps from the screen's left edge.
constexpr float kPrivacyMargin = 4.0f;

constexpr ScreenInput kInput = {
    .style = InputStyle::AllInput,
    .cancel = CancelHandling::Log,
};

constexpr char kMusic[] = "BGSound.mp3";
constexpr char kCharacter[] = "main_ch 1.png";
constexpr char kCharacterBlink[] = "main_ch-2.png";
constexpr char kSoundOn[] = "sound_on.png";
constexpr char kSoundOff[] = "SoundOFF.png";

// Long enough that nothing but the fade to the loading screen can follow a tap on play.
constexpr float kPlayBusySeconds = 10.0f;

// Waits forever, then squeezes to 0.8 and back.
stage::Action* idlePulse() {
    float wait = 3.0f + static_cast<float>(stage::arc4random() % 3);
    return stage::RepeatForever::create(stage::Sequence::create({
        stage::DelayTime::create(wait),
        stage::ScaleTo::create(0.5f, 0.8f),
        stage::ScaleTo::create(0.5f, 1.0f),
    }));
}

constexpr Squash kPress{.seconds = 0.1f, .down = {0.8f, 0.8f}};

constexpr Route kPlay = route(ScreenId::Main_Screen, Exit::Play);

} // namespace

Main_Screen::Main_Screen() : Screen(kInput) {}

bool Main_Screen::init() {
    if (!ScreenLayer::init())
        return false;

    stage::Audio& audio = stage::Audio::shared();
    audio.playMusic(kMusic, true);

    mainscrren = true;

    // The poster, added last, draws above the more-games button and hears touches first.
    addChild(moregame::create(), 50);
    addChild(WebPoster::create(), 50);

    Bg_Sprite = createSprite(this, "Main_bg.png", Visible_Center, 0, 1.0f, 1.0f);
    setBusyNode(Bg_Sprite);

    WhichLevel = 0;

    Title_Sprite =
        createSprite(this, "title.png", {553.0f - static_cast<float>(i5_Height), 887.0f}, 0, 1.0f, 1.0f);
    Title_Sprite->setOpacity(250);
    Title_Sprite->setScale(0.0f);
    stage::Sprite* title = Title_Sprite;
    Title_Sprite->runAction(stage::Sequence::create({
        stage::DelayTime::create(1.5f),
        stage::Ease::elasticInOut(stage::ScaleTo::create(0.5f, 1.0f), 1.0f),
        stage::CallFunc::create([title] {
            title->runAction(stage::Sequence::create({
                stage::DelayTime::create(2.37f),
                stage::CallFunc::create([title] { title->setOpacity(255); }),
            }));
        }),
    }));

    Character_Sprite = createSprite(this, kCharacter, {287.0f, 239.0f}, 0, 1.0f, 1.0f);
    stage::Sprite* character = Character_Sprite;
    float blinkEvery = 1.0f + static_cast<float>(stage::arc4random() & 3u);
    Character_Sprite->runAction(stage::RepeatForever::create(stage::Sequence::create({
        stage::DelayTime::create(blinkEvery),
        stage::CallFunc::create([character] { character->setTexture(kCharacterBlink); }),
        stage::DelayTime::create(0.2f),
        stage::CallFunc::create([character] { character->setTexture(kCharacter); }),
    })));
    Character_Sprite->runAction(stage::Sequence::create({
        stage::DelayTime::create(1.0f + static_cast<float>(stage::arc4random() % 5)),
        stage::ScaleTo::create(0.2f, 1.1f),
        stage::ScaleTo::create(0.2f, 1.0f),
    }));

    Play_Btn = createSprite(this, "paly_btne.png", {563.0f, 519.0f}, 0, 1.0f, 1.0f);
    Sound_Btn = createSprite(this, kSoundOn, {566.0f, 279.0f}, 0, 1.0f, 1.0f);
    Sound_Btn->runAction(idlePulse());
    Play_Btn->runAction(idlePulse());

    audio.playEffect("Title_Vocal.mp3", false, 1.0f, 0.0f, 1.0f);
    // For every effect of the process from here on.
    audio.setEffectsVolume(0.5f);

    if (!Music) {
        Sound_Btn->setTexture(kSoundOff);
        audio.setMusicVolume(0.0f);
    }

    squeezeForTall(isIphone5, {Bg_Sprite});
    coverVisibleArea({Bg_Sprite});

    Privacy_Label = stage::Label::createWithTTF("Privacy Policy", "Marker Felt.ttf", 40.0f);
    Privacy_Label->setPosition(116.0f, 1082.0f);
    // Centred this near the left edge, a face that sets the text wider than twice its x would start off
    // screen: such a face is narrowed until the text fits, keeping its place and size.
    const float room = 2.0f * (116.0f - kPrivacyMargin);
    if (const float width = Privacy_Label->getContentSize().width; width > room)
        Privacy_Label->setScaleX(room / width);
    Privacy_Label->setColor(stage::Color3B(255, 255, 0));
    addChild(Privacy_Label, 20);
    keepAtTop({Privacy_Label});

    addTaps();
    return true;
}

void Main_Screen::addTaps() {
    taps().add({.node = Privacy_Label,
                .act = [] { stage::UrlOpener::shared().openUrl(PrivacyPolicyUrl); },
                .ends = false});
    taps().add({.node = Play_Btn, .act = [this] { Play(); }});
    taps().add({.node = Sound_Btn, .act = [this] { ToggleSound(); }});
}

void Main_Screen::Play() {
    setParticle(this, Play_Btn->getPosition(), false);
    makeBusy(kPlayBusySeconds);
    // The music plays on into the loading screen.
    pressThen(Play_Btn, kPress, leaveLater(kPlay));
}

void Main_Screen::ToggleSound() {
    TapSound();
    // Only the music: effects play whatever the button says.
    stage::Audio& audio = stage::Audio::shared();
    if (Music) {
        Sound_Btn->setTexture(kSoundOff);
        Music = false;
        audio.setMusicVolume(0.0f);
        pressThen(Sound_Btn, kPress);
    } else {
        Sound_Btn->setTexture(kSoundOn);
        Music = true;
        audio.setMusicVolume(1.0f);
    }
}

void Main_Screen::onBackKey() {
    // Every press opens a prompt of its own; the screen stays live meanwhile.
    NativeAlert::showWithCallback("Alert", "Are you sure you want exit?", "NO", "YES", "", 0,
                                  [](int, NativeAlert::ButtonType) { ExitGame(); });
}

void Main_Screen::ExitGame() {
    if (isPopupTap)
        stage::Director::shared().end();
}
