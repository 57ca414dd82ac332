#pragma once

#include "engine/action/action.h"

#include <initializer_list>
#include <vector>

namespace stage {

// Runs actions one after another. Time an action does not use in its last step goes to the next one
// in the same step, so waits of 3.0 s and 0.1 s fire a following callback in the frame crossing 3.1 s.
class Sequence : public Action {
public:
    // Null entries are skipped.
    static Sequence* create(std::initializer_list<Action*> actions);
    static Sequence* create(const std::vector<Action*>& actions);

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    float getDuration() const override { return m_duration; }

protected:
    explicit Sequence(const std::vector<Action*>& actions);

private:
    std::vector<RefPtr<Action>> m_actions;
    float m_duration = 0.0f;
    std::size_t m_current = 0;
};

} // namespace stage
