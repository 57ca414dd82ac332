/*
 * The three locations start equal, so delta() is zero until the first moveTo().
 */
#include "engine/core/touch.h"

namespace stage {

Touch::Touch(int id, Vec2 location)
    : m_id(id), m_location(location), m_previous(location), m_start(location) {}

void Touch::moveTo(Vec2 location) {
    m_previous = m_location;
    m_location = location;
}

} // namespace stage
