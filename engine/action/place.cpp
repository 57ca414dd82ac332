/*
 * Sets the node's position in one step, overwriting the old one.
 */
#include "engine/action/place.h"

#include "engine/scene/node.h"

namespace stage {

Place* Place::create(Vec2 position) {
    return autoreleased(new Place(position));
}

void Place::execute() {
    getTarget()->setPosition(m_position);
}

} // namespace stage
