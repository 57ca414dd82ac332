/*
 * Adds a badge that waits unseen and then grows into place by its own action, so the caller has
 * nothing to update.
 */
#include "minigames/new_best_badge.h"

#include "engine/action/actions.h"
#include "engine/scene/sprite.h"

namespace {

constexpr float kTilt = -10.0f;
constexpr float kPopSeconds = 0.35f;

} // namespace

stage::Sprite* popNewBestBadge(stage::Node* parent, stage::Vec2 at, float delay) {
    if (parent == nullptr)
        return nullptr;
    stage::Sprite* badge = stage::Sprite::create("NewBest.png");
    badge->setPosition(at);
    badge->setRotation(kTilt);
    badge->setScale(0.0f);
    parent->addChild(badge, kBadgeZ);
    // The back-out easing carries the scale slightly past 1 before it settles there.
    badge->runAction(stage::Sequence::create({
        stage::DelayTime::create(delay),
        stage::Ease::backOut(stage::ScaleTo::create(kPopSeconds, 1.0f)),
    }));
    return badge;
}
