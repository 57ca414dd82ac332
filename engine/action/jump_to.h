#pragma once

#include "engine/action/jump_by.h"

namespace stage {

// Jumps to a position in the parent along JumpBy's path and lands exactly there.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpTo(float duration, Vec2 position, float height, int jumps)
        : JumpBy(duration, {}, height, jumps), m_end(position) {}

private:
    Vec2 m_end;
};

} // namespace stage
