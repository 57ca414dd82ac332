/*
 * Stores the two end points of a colour change; the start colour is filled in from the node when
 * the action starts, so a second run begins at the colour the node has then.
 */
#pragma once

#include "engine/action/interval_action.h"
#include "engine/base/math.h"

#include <cstdint>

namespace stage {

// Changes the node's own tint colour (children keep theirs).
class TintTo : public IntervalAction {
public:
    static TintTo* create(float duration, Color3B color);
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return create(duration, Color3B(r, g, b));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo(float duration, Color3B color) : IntervalAction(duration), m_end(color) {}

private:
    Color3B m_start;
    Color3B m_end;
};

} // namespace stage
