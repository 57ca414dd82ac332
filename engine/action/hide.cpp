#include "engine/action/hide.h"

#include "engine/scene/node.h"

namespace stage {

Hide* Hide::create() {
    Hide* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::execute() {
    getTarget()->setVisible(false);
}

} // namespace stage
