#include "engine/action/remove_self.h"

#include "engine/scene/node.h"

namespace stage {

RemoveSelf* RemoveSelf::create() {
    RemoveSelf* action = new RemoveSelf();
    action->autorelease();
    return action;
}

void RemoveSelf::execute() {
    getTarget()->removeFromParentAndCleanup(true);
}

} // namespace stage
