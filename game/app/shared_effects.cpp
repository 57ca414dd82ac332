/*
 * Builds sprites, sounds and short action sequences for the screens. Each effect is handed to the
 * engine as an action or a child node and runs on after the call returns. The slide-in effect ends
 * in the particle burst, which in turn plays its sounds through the one-shot helper. The hit test
 * stands apart and works for nodes anywhere in the tree.
 */
#include "app/shared_effects.h"

#include "engine/action/actions.h"
#include "engine/platform/audio.h"
#include "engine/platform/random.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

#include <array>

namespace {

constexpr float kPulseScale = 1.1f;
constexpr float kPulseHalf = 0.2f;

// Voice lines of the small burst, picked by arc4random() % 6.
constexpr std::array<const char*, 6> kVoiceLines = {
    "well done.mp3", "verry good.mp3", "Osm.mp3", "Nice.mp3", "Good Job.mp3", "fantastic.mp3",
};

// Grows to 1.1 and shrinks to 1.0 in 0.4 s altogether. The scales are absolute, so a node that
// rests at another scale ends at 1.
stage::Action* pulse() {
    return stage::Sequence::create(
        {stage::ScaleTo::create(kPulseHalf, kPulseScale), stage::ScaleTo::create(kPulseHalf, 1.0f)});
}

} // namespace

stage::Sprite* createSprite(stage::Node* parent, const std::string& file, stage::Vec2 position, int z,
                            float sx, float sy) {
    stage::Sprite* sprite = stage::Sprite::create(file);
    parent->addChild(sprite, z);
    sprite->setPosition(position);
    sprite->setScale(sx, sy);
    return sprite;
}

void TapSound() {
    playSound("tap sound.mp3");
}

void tap_Sound() {
    playSound("Tap Button SFX.mp3");
}

void playSound(const std::string& file) {
    stage::Audio::shared().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// Stopping first keeps two pulses from pulling at the scale together, but it also ends any move or
// wait the node was running.
void TapEffect(stage::Node* node) {
    node->stopAllActions();
    node->runAction(pulse());
}

void Scale_Effect(stage::Node* node) {
    node->stopAllActions();
    node->runAction(stage::RepeatForever::create(pulse()));
}

// Leaves the node's running actions alone, unlike the pulses. With a delay of 2 the node is back
// at scale 1 after 2.9 s.
void Jelly_Effect(stage::Node* node, int delay) {
    node->runAction(stage::Sequence::create({
        stage::DelayTime::create(static_cast<float>(delay)),
        stage::ScaleTo::create(0.3f, 1.0f, 1.3f),
        stage::ScaleTo::create(0.3f, 1.3f, 1.0f),
        stage::ScaleTo::create(0.3f, 1.0f),
    }));
}

void Move_Down_Effect(stage::Node* parent, stage::Sprite* sprite, const std::string& file,
                      stage::Vec2 start) {
    // The copy has to take the texture and position before the sprite is changed below, as it
    // stands in for the old picture and also marks where the slide ends.
    stage::Sprite* copy = stage::Sprite::createWithTexture(sprite->getTexture());
    parent->addChild(copy, sprite->getLocalZOrder());
    copy->setPosition(sprite->getPosition());

    sprite->setTexture(file);
    sprite->setPosition(start);
    sprite->runAction(stage::Sequence::create({
        stage::MoveTo::create(0.5f, copy->getPosition()),
        stage::CallFunc::create([parent, sprite, copy] {
            // The old look goes in front so it is seen falling over the new one.
            copy->setLocalZOrder(10);
            // By now the slide is over, so the burst appears at the sprite's original place. The
            // copy then falls 300 units in 0.5 s and removes itself.
            setParticle(parent, sprite->getPosition(), false);
            copy->runAction(stage::Sequence::create(
                {stage::MoveBy::create(0.5f, {0.0f, -300.0f}), stage::RemoveSelf::create()}));
        }),
    }));
}

void setParticle(stage::Node* parent, stage::Vec2 position, bool big) {
    const char* file = "PhaseCompleteParticle.plist";
    if (big) {
        playSound("particlephasecomplete.mp3");
    } else {
        // Never two voice lines over each other.
        stage::Audio::shared().stopAllEffects();
        // An even draw plays a voice line, an odd one leaves only the particle sound.
        if (stage::lrand48() % 2 == 0)
            playSound(kVoiceLines[stage::arc4random() % kVoiceLines.size()]);
        playSound("particle 1.mp3");
        file = "New_Event_Complete.plist";
    }
    stage::ParticleSystem* particles = stage::ParticleSystem::create(file);
    parent->addChild(particles, 1000);
    particles->setPosition(position);
}

void Fram_Animiaon(stage::Node* node, const std::string& first, const std::string& second) {
    stage::TextureCache& cache = stage::TextureCache::shared();
    std::vector<stage::Texture*> frames = {cache.texture(first), cache.texture(second)};
    node->runAction(stage::RepeatForever::create(stage::Animate::create(frames, 0.2f)));
}

// A direct child of the given space is tested with its real bounding box, so its own scale and
// rotation count. Any other node has its position carried through world coordinates first, which
// lets a child of a turning parent be followed.
bool isObjectIntersect(stage::Vec2 point, stage::Node* node, stage::Node* space) {
    stage::Node* parent = node->getParent();
    if (parent == space)
        return node->getBoundingBox().contains(point);
    // Elsewhere in the tree the node counts as an unscaled, unturned box centred on its position.
    stage::Vec2 world = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    stage::Vec2 p = space->convertToNodeSpace(world);
    stage::Size size = node->getContentSize();
    // A 40 by 20 node whose converted position is (100, 50) covers x 80 to 120 and y 40 to 60.
    stage::Rect box(p.x - size.width / 2.0f, p.y - size.height / 2.0f, size.width, size.height);
    return box.contains(point);
}
