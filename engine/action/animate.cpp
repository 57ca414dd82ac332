/*
 * Maps progress to a frame index counted across all loops and touches the node only when that
 * index changes. Starting resets m_shown to -1, so the first update shows a picture even on a
 * restart.
 */
#include "engine/action/animate.h"

#include "engine/render/texture.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

namespace stage {

Animate* Animate::create(const std::vector<Texture*>& frames, float delay, unsigned loops) {
    // Zero loops would leave update() no valid index to clamp to.
    if (frames.empty() || loops == 0)
        return nullptr;
    return autoreleased(new Animate(frames, delay, loops));
}

Animate::Animate(const std::vector<Texture*>& frames, float delay, unsigned loops)
    : IntervalAction(delay * static_cast<float>(frames.size()) * static_cast<float>(loops)), m_loops(loops) {
    for (Texture* frame : frames)
        m_frames.emplace_back(frame);
}

void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_shown = -1;
}

void Animate::update(float t) {
    const long total = static_cast<long>(m_frames.size() * m_loops);
    // The small bias keeps a frame boundary reached by rounding from showing the previous frame.
    long index = static_cast<long>(std::floor(static_cast<double>(t) * static_cast<double>(total) + 1e-4));
    // At t = 1 the index equals total, one past the end; eased progress can also leave the range
    // on either side.
    index = std::clamp(index, 0L, total - 1);
    if (index == m_shown)
        return;
    m_shown = index;
    // With 4 frames and 2 loops, t = 0.625 gives index 5, which is frame 1 of the second loop.
    getTarget()->setDisplayTexture(m_frames[static_cast<std::size_t>(index) % m_frames.size()].get());
}

} // namespace stage
