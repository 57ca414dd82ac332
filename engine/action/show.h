#pragma once

#include "engine/action/instant_action.h"

namespace stage {

// Makes the node visible.
class Show : public InstantAction {
public:
    static Show* create();

protected:
    Show() = default;
    void execute() override;
};

} // namespace stage
