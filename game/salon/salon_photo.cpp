/*
 * Turns the scene on a layer into a picture and reports what became of it. take() hides the
 * controls, draws the layer into a canvas, restores the controls and hands the pixels to the
 * shared photo album. The album answers later, so a named timer on the layer runs poll() until a
 * result is there, and say() shows it. create() has to come first, since it supplies the layer,
 * button and label.
 */
#include "salon/salon_photo.h"

#include "app/shared_effects.h"

#include "engine/action/actions.h"
#include "engine/base/design_size.h"
#include "engine/base/log.h"
#include "engine/platform/photo_album.h"
#include "engine/platform/wall_clock.h"
#include "engine/scene/canvas.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr char kPollTimer[] = "salon photo";
constexpr int kOverlayZ = 1000;
constexpr float kFlashSeconds = 0.35f;
constexpr float kMessageSeconds = 4.0f;
const stage::Vec2 kMessageAt(384.0f, 860.0f);
constexpr float kMessageWidth = 740.0f;

} // namespace

void SalonPhoto::create(stage::Node* layer, int z) {
    m_layer = layer;
    m_button = createSprite(layer, "Camera_btn.png", kCameraAt, z, 1.0f, 1.0f);
    m_message = stage::Label::createWithTTF("", "Shrikhand-Regular.ttf", 26.0f);
    m_message->enableOutline({59, 36, 22, 255}, 3);
    m_message->setPosition(kMessageAt);
    m_message->setVisible(false);
    layer->addChild(m_message, kOverlayZ);
}

// `where` is the place on success and the reason on failure; the line break gives it a row of its
// own.
std::string SalonPhoto::savedMessage(bool kept, const std::string& where) {
    return kept ? "Photo saved:\n" + where : "The photo could not be saved:\n" + where;
}

void SalonPhoto::take(std::initializer_list<stage::Node*> hidden) {
    if (m_layer == nullptr)
        return;
    stage::PhotoAlbum& album = stage::PhotoAlbum::shared();
    // An answer left from an earlier visit is told before the next photo.
    if (auto earlier = album.poll())
        say(savedMessage(earlier->kept, earlier->message));

    // Visibility is read for the whole list before anything is hidden, so a control that was
    // already hidden stays hidden afterwards and a node listed twice still comes back.
    std::vector<std::pair<stage::Node*, bool>> shown;
    for (stage::Node* node : hidden)
        if (node != nullptr)
            shown.emplace_back(node, node->isVisible());
    shown.emplace_back(m_button, m_button->isVisible());
    shown.emplace_back(m_message, m_message->isVisible());
    for (auto& [node, visible] : shown)
        node->setVisible(false);

    const int width = static_cast<int>(stage::kDesignSize.width);
    const int height = static_cast<int>(stage::kDesignSize.height);
    stage::Canvas* picture = stage::Canvas::create(width, height);
    picture->beginWithClear({1.0f, 1.0f, 1.0f, 1.0f});
    picture->visit(m_layer);
    picture->end();
    stage::Photo photo{
        "Quillmere " + stage::fileNameStamp(stage::WallClock::shared().now()) + ".png", width, height, {}};
    // The result is acted on further down, so the controls come back even when reading the pixels
    // fails.
    const bool drawn = picture->readPixels(photo.rgba);

    for (auto& [node, visible] : shown)
        node->setVisible(visible);

    playSound("Camera Shutter.mp3");
    stage::Sprite* flash = createSprite(m_layer, "Photo_flash.png", {384.0f, 512.0f}, kOverlayZ, 1.0f, 1.0f);
    const stage::Size size = flash->getContentSize();
    if (size.width > 0 && size.height > 0)
        flash->setScale(width / size.width, height * 1.25f / size.height);
    flash->runAction(stage::Sequence::create({
        stage::FadeTo::create(kFlashSeconds, 0),
        stage::RemoveSelf::create(),
    }));

    if (!drawn) {
        say(savedMessage(false, "nothing is drawn here"));
        return;
    }
    if (!album.keep(std::move(photo))) {
        say(savedMessage(false, "the last photo is still being saved"));
        return;
    }
    // Reached for an accepted photo alone. The callback holds `this`, so this object must live as
    // long as the timer is on the layer.
    m_layer->schedule([this](float) { poll(); }, kPollTimer);
}

void SalonPhoto::poll() {
    auto result = stage::PhotoAlbum::shared().poll();
    if (!result)
        return;
    m_layer->unschedule(kPollTimer);
    say(savedMessage(result->kept, result->message));
}

void SalonPhoto::say(const std::string& text) {
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    stage::log("photo", "%s", line.c_str());
    m_message->setString(text);
    // A long path is shrunk to the screen's width rather than cut.
    const float width = m_message->getContentSize().width;
    // A text 925 wide gets 740 / 925 = 0.8; a short one goes back to 1, undoing the scale of a
    // long message before it.
    m_message->setScale(width > kMessageWidth ? kMessageWidth / width : 1.0f);
    m_message->setVisible(true);
    // An earlier message may have faded to 0 or still be waiting to. Without the reset the new
    // text would be invisible, and without the stop the old Hide would cut it short.
    m_message->setOpacity(255);
    m_message->stopAllActions();
    m_message->runAction(stage::Sequence::create({
        stage::DelayTime::create(kMessageSeconds),
        stage::FadeTo::create(0.5f, 0),
        stage::Hide::create(),
    }));
}
