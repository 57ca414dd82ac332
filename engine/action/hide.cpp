/*
 * Switches the node's visibility off in a single step.
 */
#include "engine/action/hide.h"

#include "engine/scene/node.h"

namespace stage {

Hide* Hide::create() {
    return autoreleased(new Hide());
}

void Hide::execute() {
    getTarget()->setVisible(false);
}

} // namespace stage
