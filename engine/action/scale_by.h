#pragma once

#include "engine/action/scale_to.h"

namespace stage {

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

protected:
    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, 1.0f, 1.0f), m_factorX(factorX), m_factorY(factorY) {}

private:
    float m_factorX;
    float m_factorY;
};

} // namespace stage
