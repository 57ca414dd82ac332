#include "engine/action/move_by.h"

#include "engine/scene/node.h"

namespace stage {

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    MoveBy* action = new MoveBy(duration, delta);
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveBy::update(float t) {
    getTarget()->setPosition(m_start + m_delta * t);
}

} // namespace stage
