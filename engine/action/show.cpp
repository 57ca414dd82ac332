/*
 * Switches the target to visible in a single call.
 */
#include "engine/action/show.h"

#include "engine/scene/node.h"

namespace stage {

Show* Show::create() {
    return autoreleased(new Show());
}

void Show::execute() {
    getTarget()->setVisible(true);
}

} // namespace stage
