/*
 * Centres a picture and a particle effect on a layer and formats a number as text, with no state
 * kept between calls.
 */
#include "puzzle/puzzle_backdrop.h"

#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

#include <cstdio>

namespace {

constexpr float kCentreX = 384.0f;
constexpr float kCentreY = 512.0f;

} // namespace

stage::Sprite* addSkyBackdrop(stage::Node* layer) {
    stage::Sprite* background = stage::Sprite::create("LevelBg.png");
    background->setPosition(kCentreX, kCentreY);
    layer->addChild(background);

    stage::ParticleSystem* sky = stage::ParticleSystem::create("SkyParticle.plist");
    sky->setPosition(kCentreX, kCentreY);
    sky->setScale(1.7f);
    layer->addChild(sky);
    return background;
}

std::string ticksText(float ticks) {
    char text[32];
    // The size passed caps the text at 31 characters plus the terminator, so a huge value is cut
    // short.
    std::snprintf(text, sizeof text, "%.02f", static_cast<double>(ticks));
    return text;
}
