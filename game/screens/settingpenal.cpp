#include "screens/settingpenal.h"

#include "app/game_state.h"
#include "app/shared_effects.h"

#include "engine/action/actions.h"
#include "engine/core/director.h"
#include "engine/platform/audio.h"
#include "engine/scene/sprite.h"

namespace {

constexpr ScreenInput kInput = {
    .style = InputStyle::AllInput,
    .cancel = CancelHandling::Log,
};

// Long enough that the scene change 1 s after the tap is never raced by a second tap.
constexpr float kLockSeconds = 5.0f;
constexpr float kLeaveDelay = 1.0f;

constexpr Route kMenu = route(ScreenId::settingpenal, Exit::Menu);
constexpr Route kBack = route(ScreenId::settingpenal, Exit::Back);

} // namespace

settingpenal::settingpenal() : Screen(kInput) {}

bool settingpenal::init() {
    if (!ScreenLayer::init())
        return false;

    stage::Director& director = stage::Director::shared();

    Bg_Sprite = stage::Sprite::create();
    Bg_Sprite->setPosition(Visible_Center);
    Bg_Sprite->setScale(1.0f);
    addChild(Bg_Sprite);
    setBusyNode(Bg_Sprite);

    stage::Size window = director.frameSize();
    float top = window.height >= window.width ? 954.0f : 698.0f;
    Menu_Btn = stage::Sprite::create("Menu.png");
    Menu_Btn->setPosition(80.0f, top + static_cast<float>(i5_Height));
    Menu_Btn->setScale(1.0f);
    addChild(Menu_Btn);
    keepAtTop({Menu_Btn});

    addTaps();
    return true;
}

void settingpenal::addTaps() {
    // NOTE: the panel's own visibility is not asked: the grooming scene hides it only from view.
    // Claimed without swallowing either way: the salon scene below still gets the touch.
    taps().add(
        {.node = Menu_Btn, .act = [this] {
             TapEffect(Menu_Btn);
             makeBusy(kLockSeconds);
             TapSound();
             // Cuts the tap just started too, and any looping tool sound of the salon scene.
             stage::Audio::shared().stopAllEffects();
             if (stage::Node* salon = getParent())
                 salon->unscheduleAllCallbacks();
             runAction(stage::Sequence::create({stage::DelayTime::create(kLeaveDelay), leaveLater(kMenu)}));
         }});
}

void settingpenal::onBackKey() {
    leaveBy(kBack);
}
