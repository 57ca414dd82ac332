#include "screens/moregame.h"

#include "screens/WebLinks.h"

#include "engine/action/actions.h"
#include "engine/platform/url_opener.h"
#include "engine/scene/sprite.h"

namespace {

// Touch only: no key listener, and the program's input switch is the title screen's business.
constexpr ScreenInput kInput = {
    .style = InputStyle::ListenerFlagTouchOnly,
    .cancel = CancelHandling::Unbound,
};

} // namespace

moregame::moregame() : Screen(kInput) {}

bool moregame::init() {
    if (!ScreenLayer::init())
        return false;

    Button_Sprite = stage::Sprite::create("moreGame_btn.png");
    Button_Sprite->setPosition(109.0f, 680.0f);
    addChild(Button_Sprite);

    // Rays and icon lie behind the button and show through its window.
    stage::Size button = Button_Sprite->getContentSize();
    Rays_Sprite = stage::Sprite::create("moreGame_btnRays.png");
    Rays_Sprite->setPosition(button.width / 2.0f, button.height / 2.0f);
    Button_Sprite->addChild(Rays_Sprite, -1);
    Rays_Sprite->runAction(stage::RepeatForever::create(stage::RotateBy::create(2.0f, -360.0f)));

    Icon_Names.push_back("icon5.png");
    stage::Sprite* icon = stage::Sprite::create(Icon_Names.front());
    Icon_Sprites.push_back(icon);
    icon->setPosition(66.0f, 91.0f);
    Button_Sprite->addChild(icon, -1);

    Store_Links.push_back(MoreGamesStoreUrl);

    addTaps();
    return true;
}

void moregame::addTaps() {
    // Claimed, not swallowed, either way: the title screen hears the tap too.
    taps().add({.node = Icon_Sprites.front(), .act = [this] {
                    stage::UrlOpener::shared().openUrl(Store_Links[static_cast<std::size_t>(Link_Index)]);
                }});
}
