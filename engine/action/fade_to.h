#pragma once

#include "engine/action/interval_action.h"

#include <cstdint>

namespace stage {

// Changes the node's own opacity (children keep theirs).
class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, std::uint8_t opacity) : IntervalAction(duration), m_end(opacity) {}

private:
    std::uint8_t m_start = 255;
    std::uint8_t m_end;
};

} // namespace stage
