#pragma once

#include "engine/action/action.h"

#include <limits>

namespace stage {

// Holds a sequence until the first `parts` parts of the content are in (FileUtils::contentPartsIn),
// so that what follows never builds a screen whose pictures are still on their way. With them in, it
// ends in the step it is reached and hands the whole step on; while it waits, the file utilities are
// told up to which part it waits.
class WaitForContent : public Action {
public:
    static constexpr int kAllParts = std::numeric_limits<int>::max();

    static WaitForContent* create(int parts = kAllParts);

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    // Nothing of its own: how long it holds depends on the download.
    float getDuration() const override { return 0.0f; }

private:
    explicit WaitForContent(int parts) : m_parts(parts) {}

    int m_parts;
    bool m_waiting = false;
};

} // namespace stage
