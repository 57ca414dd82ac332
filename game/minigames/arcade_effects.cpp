/*
 * Builds small effects for the arcade layers: a self-running hint, a banner that waits at scale 0
 * until showSpeedUp plays it, and a particle burst drawn with a chosen picture. Each add function
 * attaches its nodes to the given layer and returns the one the caller may want to keep.
 */
#include "minigames/arcade_effects.h"

#include "engine/action/actions.h"
#include "engine/scene/label.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

namespace {

constexpr stage::Color4B kHintBlue{0, 0, 255, 255};
constexpr stage::Vec2 kSpeedUpAt{384.0f, 600.0f};
// Far outside the design area, so the burst's picture is never seen.
constexpr stage::Vec2 kOffScreen{10000.0f, 10000.0f};

} // namespace

stage::Label* addTapHint(stage::Node* layer, stage::Vec2 at, int z) {
    stage::Label* hint = stage::Label::createWithTTF("Tap", "Shrikhand-Regular.ttf", 45.0f);
    hint->setPosition(at);
    hint->setOpacity(0);
    hint->enableOutline(kHintBlue, 3);
    layer->addChild(hint, z);
    // The whole run takes 7 s: 1 waiting, 1 fading in, 4 pulsing and 1 fading out. The label then
    // stays on the layer at opacity 0.
    hint->runAction(stage::Sequence::create({
        stage::DelayTime::create(1.0f),
        stage::FadeTo::create(1.0f, 255),
        stage::Repeat::create(
            stage::Sequence::create({stage::ScaleTo::create(0.5f, 1.1f), stage::ScaleTo::create(0.5f, 1.0f)}),
            4),
        stage::FadeTo::create(1.0f, 0),
    }));
    return hint;
}

stage::Label* addSpeedUpLabel(stage::Node* layer, stage::Color4B outline, int z) {
    stage::Label* banner = stage::Label::createWithTTF("Speed Up", "Pacifico.ttf", 60.0f);
    banner->setPosition(kSpeedUpAt);
    banner->setScale(0.0f);
    banner->enableOutline(outline, 3);
    layer->addChild(banner, z);
    return banner;
}

void showSpeedUp(stage::Node* banner, const SpeedUpTiming& timing) {
    // Ends at scale 0, where addSpeedUpLabel left the banner, so the same node can be played
    // again. Timings of 0.25, 0.3 and 0.25 make a run of 0.8 s.
    banner->runAction(stage::Sequence::create({
        stage::Ease::backOut(stage::ScaleTo::create(timing.grow, 1.0f)),
        stage::DelayTime::create(timing.hold),
        stage::Ease::backIn(stage::ScaleTo::create(timing.shrink, 0.0f)),
    }));
}

stage::ParticleSystem* addBurst(stage::Node* layer, const std::string& textureImage, stage::Vec2 at, int z) {
    stage::Sprite* holder = stage::Sprite::create(textureImage);
    holder->setPosition(kOffScreen);
    layer->addChild(holder);
    stage::ParticleSystem* burst = stage::ParticleSystem::create("Fruit_CuttingNew.plist");
    burst->setPosition(at);
    burst->setTexture(holder->getTexture());
    layer->addChild(burst, z);
    return burst;
}
