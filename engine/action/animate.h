#pragma once

#include "engine/action/interval_action.h"

#include <vector>

namespace stage {

class Texture;

// Frame animation: shows each picture for `delay` seconds through Node::setDisplayTexture (sprites
// change their picture and content size), `loops` times over; it ends on the last picture.
class Animate : public IntervalAction {
public:
    // Null when there are no frames.
    static Animate* create(const std::vector<Texture*>& frames, float delay, unsigned loops = 1);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Animate(const std::vector<Texture*>& frames, float delay, unsigned loops);

private:
    std::vector<RefPtr<Texture>> m_frames;
    unsigned m_loops;
    long m_shown = -1;
};

} // namespace stage
