#pragma once

#include "engine/action/interval_action.h"
#include "engine/base/math.h"

namespace stage {

// Moves by an offset along `jumps` parabolas, each rising `height` above the straight line from the
// start to the end. Like MoveBy, it adds to other moves of the node.
class JumpBy : public IntervalAction {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : IntervalAction(duration), m_delta(delta), m_height(height), m_jumps(jumps > 0 ? jumps : 1) {}

    // Where the jump is at progress t, relative to its start.
    Vec2 offsetAt(float t) const;

    Vec2 m_start;
    Vec2 m_delta;

private:
    Vec2 m_previous;
    float m_height;
    int m_jumps;
};

} // namespace stage
