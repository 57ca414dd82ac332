#include "engine/action/show.h"

#include "engine/scene/node.h"

namespace stage {

Show* Show::create() {
    Show* action = new Show();
    action->autorelease();
    return action;
}

void Show::execute() {
    getTarget()->setVisible(true);
}

} // namespace stage
