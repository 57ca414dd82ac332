#include "engine/action/place.h"

#include "engine/scene/node.h"

namespace stage {

Place* Place::create(Vec2 position) {
    Place* action = new Place(position);
    action->autorelease();
    return action;
}

void Place::execute() {
    getTarget()->setPosition(m_position);
}

} // namespace stage
