#pragma once

#include "engine/action/move_by.h"

namespace stage {

// Moves the node in a straight line to a position in its parent and lands exactly there.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float duration, Vec2 position) : MoveBy(duration, {}), m_end(position) {}

private:
    Vec2 m_end;
};

} // namespace stage
