#pragma once

#include "engine/action/interval_action.h"
#include "engine/base/math.h"

namespace stage {

// Moves the node by an offset from where it is when the action starts. Other moves of the node
// meanwhile (another action, the game) add to the path instead of being overwritten.
class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, Vec2 delta) : IntervalAction(duration), m_delta(delta) {}

    Vec2 m_start;
    Vec2 m_delta;

private:
    Vec2 m_previous;
};

} // namespace stage
