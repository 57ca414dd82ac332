/*
 * Binds an action to its node and unbinds it; stopping leaves the done flag as it was.
 */
#include "engine/action/action.h"

namespace stage {

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_done = false;
}

void Action::stop() {
    m_target = nullptr;
}

} // namespace stage
