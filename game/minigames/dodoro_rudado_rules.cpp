#include "minigames/dodoro_rudado_rules.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::array<int, 3> kColourCounts = {3, 4, 6};

// The cyan is deeper and the green lighter than their first shades: the green, the yellow and the
// cyan were alike in lightness and ran together for players who do not see red, green or blue.
constexpr std::array<stage::Color3B, kMaxRingColours> kRingColours = {{
    {42, 181, 194},
    {255, 0, 128},
    {140, 19, 251},
    {246, 223, 14},
    {86, 249, 114},
    {238, 124, 23},
}};

// The halves a held finger spins from; the column between x 384 and 385 belongs to neither.
constexpr float kLeftHalfFrom = 0.0f;
constexpr float kLeftHalfTo = 384.0f;
constexpr float kRightHalfFrom = 385.0f;
constexpr float kRightHalfTo = 769.0f;

struct Bounce {
    int fromScore;
    float seconds;
};
// Ascending by score: the last row reached applies.
constexpr Bounce kBounces[] = {
    {0, 1.5f},  {10, 1.3f},  {20, 1.15f},  {30, 1.05f},  {40, 0.98f},
    {60, 0.9f}, {80, 0.84f}, {100, 0.78f}, {140, 0.74f}, {180, 0.68f},
};

// Matches the score of each bounce row after the first, so a change to one table needs the same
// change in the other.
constexpr int kSpeedUpScores[] = {10, 20, 30, 40, 60, 80, 100, 140, 180};

} // namespace

int ringColourCount(int difficulty) {
    if (difficulty < 1 || difficulty > 3)
        return 0;
    return kColourCounts[static_cast<std::size_t>(difficulty - 1)];
}

stage::Color3B ringColour(int colour) {
    if (colour < 1 || colour > kMaxRingColours)
        return stage::Color3B::black();
    return kRingColours[static_cast<std::size_t>(colour - 1)];
}

float turnRing(float rotation, float step) {
    const float r = rotation + step;
    // Going up, 352 + 8 reaches 360 and restarts at 0; going down, 8 - 8 reaches 0 and restarts at
    // 360. The result therefore stays within 0..360.
    if (r >= 360.0f)
        return 0.0f;
    if (r <= 0.0f)
        return 360.0f;
    return r;
}

int ringColourUnderDot(int difficulty, float rotation, int current) {
    const int count = ringColourCount(difficulty);
    if (count == 0)
        return current;
    // Colour k covers whole degrees from (k - 1) * span + 1 to k * span; colour 1 also takes 0.
    const int span = 360 / count;
    // With 4 colours the span is 90: rotation 90 is colour 1, 96 falls in 91..180 and is colour 2,
    // and 90.5 matches no range. Steps of 8 from a whole degree stay on whole degrees and so miss
    // these gaps.
    for (int k = 1; k <= count; ++k) {
        const float low = k == 1 ? 0.0f : static_cast<float>((k - 1) * span + 1);
        const float high = static_cast<float>(k * span);
        if (rotation >= low && rotation <= high)
            return k;
    }
    return current;
}

float spinStepAt(stage::Vec2 point, float bottom, float top) {
    if (!(point.y >= bottom && point.y <= top))
        return 0.0f;
    if (point.x >= kLeftHalfFrom && point.x <= kLeftHalfTo)
        return -kRingSpinStep;
    if (point.x >= kRightHalfFrom && point.x <= kRightHalfTo)
        return kRingSpinStep;
    return 0.0f;
}

float bounceSeconds(int score) {
    float seconds = kBounces[0].seconds;
    // Runs through the whole table and keeps the last row reached: 65 passes 60 but not 80, giving
    // 0.9 s. A negative score keeps the first row's time.
    for (const Bounce& b : kBounces)
        if (score >= b.fromScore)
            seconds = b.seconds;
    return seconds;
}

bool isSpeedUpScore(int score) {
    return std::find(std::begin(kSpeedUpScores), std::end(kSpeedUpScores), score) != std::end(kSpeedUpScores);
}
