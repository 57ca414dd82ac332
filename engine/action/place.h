#pragma once

#include "engine/action/instant_action.h"
#include "engine/base/math.h"

namespace stage {

// Puts the node at a position at once.
class Place : public InstantAction {
public:
    static Place* create(Vec2 position);

protected:
    explicit Place(Vec2 position) : m_position(position) {}
    void execute() override;

private:
    Vec2 m_position;
};

} // namespace stage
