/*
 * Computes each curve directly from its arguments, with no state between calls. The two-sided
 * curves double t, shape each half separately and join the halves at 0.5.
 */
#include "engine/action/easing.h"

#include "engine/base/math.h"

#include <cmath>

namespace stage::easing {

namespace {

constexpr float kBackOvershoot = 1.70158f;
// The in-out back curve overshoots by the usual 10%.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

} // namespace

// A negative t with a fractional rate gives NaN.
float in(float t, float rate) {
    return std::pow(t, rate);
}

// Undoes in() at the same rate: with rate 2, 0.25 becomes 0.5. The rate must not be 0.
float out(float t, float rate) {
    return std::pow(t, 1.0f / rate);
}

float inOut(float t, float rate) {
    t *= 2.0f;
    if (t < 1.0f)
        return 0.5f * std::pow(t, rate);
    // The second half mirrors the first: at rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1.0f);
}

// Dips below 0 before rising: t = 0.5 gives about -0.088.
float backIn(float t) {
    return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}

// Equals 1 - backIn(1 - t), so it passes 1 and comes back: t = 0.5 gives about 1.088.
float backOut(float t) {
    t -= 1.0f;
    return t * t * ((kBackOvershoot + 1.0f) * t + kBackOvershoot) + 1.0f;
}

float backInOut(float t) {
    const float s = kBackInOutOvershoot;
    t *= 2.0f;
    if (t < 1.0f)
        return 0.5f * (t * t * ((s + 1.0f) * t - s));
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s)) + 1.0f;
}

// Four parabolas that meet at 1. As 7.5625 is 2.75 squared, the first reaches 1 at t = 1/2.75;
// each later one is centred on its own low point, at 0.75, 0.9375 and 0.984375.
float bounceOut(float t) {
    if (t < 1.0f / 2.75f)
        return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float elasticIn(float t, float period) {
    // The formula leaves a small remainder at the start, so the ends are returned exactly.
    if (t <= 0.0f || t >= 1.0f)
        return t;
    // A quarter period puts the sine at -1 when the shifted t is 0, which makes the curve arrive
    // at 1.
    const float shift = period / 4.0f;
    t -= 1.0f;
    return -std::pow(2.0f, 10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period);
}

float elasticOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f)
        return t;
    const float shift = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period) + 1.0f;
}

float elasticInOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f)
        return t;
    const float shift = period / 4.0f;
    // Now runs from -1 to 1: the swing grows up to the middle and dies away after it.
    t = t * 2.0f - 1.0f;
    if (t < 0.0f)
        return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period);
    return 0.5f * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period) + 1.0f;
}

} // namespace stage::easing
