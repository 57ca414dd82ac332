#pragma once

#include "engine/base/math.h"

namespace stage {

// One finger on the screen, in design units with the origin bottom-left.
class Touch {
public:
    Touch() = default;
    Touch(int id, Vec2 location);

    int id() const { return m_id; }
    Vec2 location() const { return m_location; }
    Vec2 previousLocation() const { return m_previous; }
    Vec2 startLocation() const { return m_start; }
    Vec2 delta() const { return m_location - m_previous; }

    // The finger moved; the old location becomes the previous one.
    void moveTo(Vec2 location);

private:
    int m_id = 0;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
};

} // namespace stage
