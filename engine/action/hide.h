#pragma once

#include "engine/action/instant_action.h"

namespace stage {

// Hides the node (and so its children).
class Hide : public InstantAction {
public:
    static Hide* create();

protected:
    Hide() = default;
    void execute() override;
};

} // namespace stage
