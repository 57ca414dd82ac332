#include "screens/WebPoster.h"

#include "app/game_state.h"
#include "app/shared_effects.h"
#include "screens/WebLinks.h"

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/url_opener.h"
#include "engine/scene/sprite.h"

namespace {

constexpr ScreenInput kInput = {
    .style = InputStyle::ListenerFlag,
    .swallowsTouches = true,
    .cancel = CancelHandling::Unbound,
};

// Above everything of the title screen, whatever its place in the tree.
constexpr float kOnTop = 100.0f;
const stage::Vec2 kShown(384.0f, 512.0f);
const stage::Vec2 kAbove(384.0f, 2312.0f);
const stage::Vec2 kGone(384.0f, 2212.0f);
constexpr float kRemoveAfter = 1.2f;

stage::SettingsStore& store() {
    return stage::SettingsStore::shared();
}

} // namespace

WebPoster::WebPoster() : Screen(kInput) {}

bool WebPoster::init() {
    if (!ScreenLayer::init())
        return false;

    Black_Bg = stage::Sprite::create("Black_bg.png");
    Black_Bg->setPosition(kShown);
    addChild(Black_Bg);
    Black_Bg->setOpacity(150);
    Black_Bg->setGlobalZOrder(kOnTop);
    coverVisibleArea({Black_Bg});

    Poster_Names = {"Tarnwick.png", "Olvessa.png"};
    Poster_Sprite = stage::Sprite::create(Poster_Names[posterIndex()]);
    Poster_Sprite->setPosition(kAbove);
    addChild(Poster_Sprite);
    Poster_Sprite->setGlobalZOrder(kOnTop);
    Poster_Sprite->setVisible(false);
    Poster_Sprite->runAction(stage::Sequence::create({
        stage::DelayTime::create(0.3f),
        stage::Show::create(),
        stage::Ease::backInOut(stage::MoveTo::create(0.8f, kShown)),
    }));

    Close_Btn = stage::Sprite::create("close.png");
    Close_Btn->setPosition(607.0f, 853.0f);
    Poster_Sprite->addChild(Close_Btn);
    Close_Btn->setGlobalZOrder(kOnTop);

    Store_Links = {PosterStoreUrls[0], PosterStoreUrls[1]};

    addTaps();
    return true;
}

void WebPoster::addTaps() {
    // Swallowed either way: nothing below hears any touch while the poster is here.
    taps().add({.node = Close_Btn, .act = [this] { Close(); }});
    taps().add({.node = Poster_Sprite, .act = [this] {
                    TapSound();
                    stage::UrlOpener::shared().openUrl(Store_Links[posterIndex()]);
                }});
}

std::size_t WebPoster::posterIndex() const {
    // Only 0 and 1 are ever stored; anything else found in the store shows the first poster.
    int stored = store().getIntegerForKey(kPosterNoKey);
    return stored == 1 ? 1u : 0u;
}

void WebPoster::Close() {
    // NOTE: a second tap on the sliding close button would advance "PosterNo" twice.
    if (m_closing)
        return;
    m_closing = true;
    TapSound();
    Poster_Sprite->runAction(stage::Sequence::create({
        stage::Ease::backInOut(stage::MoveTo::create(1.0f, kGone)),
        stage::CallFunc::create([this] { PosterGone(); }),
    }));
    runAction(stage::Sequence::create({stage::DelayTime::create(kRemoveAfter), stage::RemoveSelf::create()}));
}

void WebPoster::PosterGone() {
    stage::log("poster", "PosterNo %d", store().getIntegerForKey(kPosterNoKey));
    // The other poster next time. Counting from the poster shown keeps the key at 0 or 1 even when a
    // stray value was found in the store.
    store().setIntegerForKey(kPosterNoKey, posterIndex() == 0 ? 1 : 0);
    store().flush();
}
