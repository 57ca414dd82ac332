#pragma once

namespace stage::easing {

// Curves from progress t in 0..1 to eased progress; each maps 0 to 0 and 1 to 1. Back and elastic
// curves overshoot on the way.
float in(float t, float rate);
float out(float t, float rate);
float inOut(float t, float rate);
float sineInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

} // namespace stage::easing
