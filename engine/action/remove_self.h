#pragma once

#include "engine/action/instant_action.h"

namespace stage {

// Removes the node from its parent with cleanup; it is freed at the end of the frame.
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create();

protected:
    RemoveSelf() = default;
    void execute() override;
};

} // namespace stage
