/*
 * Puts the pause, backdrop and resume items on a screen and switches between playing and paused.
 * The backdrop and resume items exist from the start at scale 0, and pausing scales them up,
 * disables the pause item, takes a player-pause hold under this object's address and stops the
 * director. Resuming undoes each of these, while leaving the screen undoes just the hold and the
 * stopped loop.
 */
#include "minigames/arcade_pause.h"

#include "app/ScreenLayer.h"
#include "app/player_pause.h"

#include "engine/core/director.h"
#include "engine/scene/label.h"
#include "engine/ui/menu.h"

namespace {

constexpr stage::Vec2 kResumeAt{384.0f, 512.0f};
constexpr stage::Color4B kResumeOrange{255, 127, 0, 255};
constexpr float kResumeFontSize = 80.0f;

stage::MenuItemImage* addItem(stage::Node* layer, const char* image, stage::Vec2 at, int tag, int z,
                              ArcadePause::Callback callback) {
    stage::MenuItemImage* item = stage::MenuItemImage::create(image, image, std::move(callback));
    item->setPosition(at);
    item->setTag(tag);
    stage::Menu* menu = stage::Menu::create({item});
    menu->setPosition(0.0f, 0.0f);
    layer->addChild(menu, z);
    return item;
}

} // namespace

ArcadePause::~ArcadePause() {
    // The hold is keyed by this address, so it must not outlive the object.
    releasePlayerPause(this);
}

stage::MenuItemImage* ArcadePause::addPauseItem(stage::Node* layer, stage::Vec2 at, int z,
                                                Callback callback) {
    m_pause = addItem(layer, "PausePlayArea.png", at, kPauseTag, z, std::move(callback));
    return m_pause;
}

stage::MenuItemImage* ArcadePause::addBackdrop(ScreenLayer* screen, stage::Vec2 centre, int z,
                                               Callback callback) {
    // Stored together with the backdrop, because pause calls the screen whenever m_backdrop is
    // set.
    m_screen = screen;
    m_backdrop = addItem(screen, "TransparentBg.png", centre, kBackdropTag, z, std::move(callback));
    m_backdrop->setScale(0.0f);
    return m_backdrop;
}

stage::MenuItemImage* ArcadePause::addResumeItem(stage::Node* layer, const ResumeLook& look, int z,
                                                 Callback callback) {
    m_resume = addItem(layer, look.image, kResumeAt, kResumeTag, z, std::move(callback));
    m_resume->setScale(0.0f);
    stage::Label* caption = stage::Label::createWithTTF("Resume", look.font, kResumeFontSize);
    // The caption is a child of the item, so it is centred in the item's own size and is hidden
    // and shown by the item's scale.
    stage::Size size = m_resume->getContentSize();
    caption->setPosition(size.width / 2.0f, size.height / 2.0f);
    caption->enableOutline(look.outline, look.outlineWidth);
    caption->setTextColor(kResumeOrange);
    m_resume->addChild(caption);
    return m_resume;
}

void ArcadePause::pause() {
    if (m_backdrop)
        m_screen->showCover(*m_backdrop, kBackdropScale);
    if (m_resume)
        m_resume->setScale(1.0f);
    if (m_pause)
        m_pause->setEnabled(false);
    m_paused = true;
    holdPlayerPause(this);
    stage::Director::shared().pause();
}

void ArcadePause::resume() {
    if (m_pause)
        m_pause->setEnabled(true);
    if (m_backdrop)
        m_backdrop->setScale(0.0f);
    if (m_resume)
        m_resume->setScale(0.0f);
    m_paused = false;
    releasePlayerPause(this);
    stage::Director::shared().resume();
}

void ArcadePause::releaseLoopForLeaving() {
    // Without a pause of its own this object leaves the director alone.
    if (!m_paused)
        return;
    m_paused = false;
    releasePlayerPause(this);
    stage::Director::shared().resume();
}
