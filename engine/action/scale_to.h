/*
 * Keeps the start and end scales of one linear change and takes the start from the node.
 */
#pragma once

#include "engine/action/interval_action.h"

namespace stage {

// Scales to the given factors, both axes together.
class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY)
        : IntervalAction(duration), m_endX(scaleX), m_endY(scaleY) {}

    float m_startX = 1.0f;
    float m_startY = 1.0f;
    // Protected, not private: ScaleBy overwrites the end values at each start with multiples of
    // the start values.
    float m_endX;
    float m_endY;
};

} // namespace stage
