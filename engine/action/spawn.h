#pragma once

#include "engine/action/action.h"

#include <initializer_list>
#include <vector>

namespace stage {

// Runs actions together; done when the longest is.
class Spawn : public Action {
public:
    // Null entries are skipped.
    static Spawn* create(std::initializer_list<Action*> actions);
    static Spawn* create(const std::vector<Action*>& actions);

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    float getDuration() const override { return m_duration; }

protected:
    explicit Spawn(const std::vector<Action*>& actions);

private:
    std::vector<RefPtr<Action>> m_actions;
    float m_duration = 0.0f;
};

} // namespace stage
