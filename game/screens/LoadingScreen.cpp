#include "screens/LoadingScreen.h"

#include "app/CommonClass.h"
#include "app/content_name.h"
#include "app/game_state.h"
#include "app/shared_effects.h"

#include "engine/action/actions.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"

#include <string>
#include <vector>

namespace {

constexpr ScreenInput kInput = {
    .style = InputStyle::ListenerFlag,
    .cancel = CancelHandling::Unbound,
    .touchUpLog = TouchUpLog::Plain,
};

// The logo is shown this long before the next screen is asked for, which follows a moment later.
constexpr float kShowSeconds = 3.0f;
// Added to kShowSeconds, so the scene changes after 3.1 s on both routes.
constexpr float kRouteDelay = 0.1f;

// Where the content comes in parts (the browser page), the next screen is built only once its pictures
// are in: the title's come with the second part (content/page_parts.txt), the salon's with the rest.
// Until then the logo goes on.
constexpr int kTitleContentParts = 2;

// The title's only way on is back through here, so no screen of the rest is built before it is in.
constexpr bool titleLeadsOnlyHere() {
    for (const Route& r : kScreenRoutes)
        if (r.from == ScreenId::Main_Screen && r.to != ScreenId::LoadingScreen)
            return false;
    return true;
}
static_assert(titleLeadsOnlyHere(), "a way on from the title would skip the wait for the content");

constexpr Route kFirstVisit = route(ScreenId::LoadingScreen, Exit::FirstVisit);
constexpr Route kLaterVisit = route(ScreenId::LoadingScreen, Exit::LaterVisit);

} // namespace

LoadingScreen::LoadingScreen() : Screen(kInput) {}

bool LoadingScreen::init() {
    if (!ScreenLayer::init())
        return false;

    Bg_Sprite = createSprite(this, "quarn_loading_bg.png", {384.0f, 512.0f}, 0, 1.0f, 1.0f);
    coverVisibleArea({Bg_Sprite});

    for (int i = 0; i < static_cast<int>(Logo_Sprite.size()); ++i) {
        // The ninth piece repeats the fourth.
        int picture = i < 8 ? i + 1 : 4;
        stage::Vec2 position(100.0f + 65.0f * static_cast<float>(i), 666.0f);
        stage::Sprite* piece =
            createSprite(this, numberedName("quarn_loading_bg%d.png", picture), position, 0, 1.0f, 1.0f);
        // A growing start delay makes the pieces hop as a wave; each cycle is a little longer than its
        // left neighbour's, so the wave slowly loses its order.
        piece->runAction(stage::RepeatForever::create(stage::Sequence::create({
            stage::DelayTime::create(0.2f + 0.02f * static_cast<float>(i)),
            stage::JumpBy::create(0.5f, {0.0f, 0.0f}, 50.0f, 1),
            stage::DelayTime::create(0.36f),
        })));
        piece->setScale(0.7f);
        Logo_Sprite[static_cast<std::size_t>(i)] = piece;
    }

    Timer_Sprite = createSprite(this, "quarn_loading_timer1.png", {386.0f, 475.0f}, 0, 1.0f, 1.0f);
    std::vector<stage::Texture*> frames;
    for (int n = 1; n <= 8; ++n)
        frames.push_back(stage::TextureCache::shared().texture(numberedName("quarn_loading_timer%d.png", n)));
    Timer_Sprite->runAction(stage::RepeatForever::create(stage::Animate::create(frames, 0.2f)));
    Timer_Sprite->runAction(stage::RepeatForever::create(
        stage::Sequence::create({stage::DelayTime::create(1.6f), stage::RotateBy::create(0.2f, -360.0f)})));

    Route();
    return true;
}

void LoadingScreen::Route() {
    if (!mainscrren) {
        mainscrren = true;
        runAction(stage::Sequence::create({
            stage::DelayTime::create(kShowSeconds),
            stage::DelayTime::create(kRouteDelay),
            stage::WaitForContent::create(kTitleContentParts),
            stage::CallFunc::create([this] { goBy(kFirstVisit); }),
        }));
        return;
    }
    runAction(stage::Sequence::create({
        stage::DelayTime::create(kShowSeconds),
        stage::CallFunc::create([] { CommonClass::FullAd(); }),
        stage::DelayTime::create(kRouteDelay),
        stage::WaitForContent::create(),
        stage::CallFunc::create([this] { goBy(kLaterVisit); }),
    }));
}
