/*
 * Detaches the node from inside its own step, while ActionManager::update() keeps it alive.
 */
#include "engine/action/remove_self.h"

#include "engine/scene/node.h"

namespace stage {

RemoveSelf* RemoveSelf::create() {
    return autoreleased(new RemoveSelf());
}

void RemoveSelf::execute() {
    getTarget()->removeFromParentAndCleanup(true);
}

} // namespace stage
