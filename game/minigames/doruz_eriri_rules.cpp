#include "minigames/doruz_eriri_rules.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

constexpr stage::Vec2 kOff = kUnusedMarker;
constexpr stage::Color3B kNone{0, 0, 0};
// The orange-red of the hard ring is a darker rust and the pink-red a little lighter: the two were
// alike in lightness and ran together for players who do not see red, green or blue.
constexpr stage::Color3B kRust{157, 57, 38};
constexpr stage::Color3B kPinkRed{255, 45, 94};

const RingVariant kVariants[3] = {
    // Easy: boundaries near 300, 180 and 60 degrees.
    {
        .segments = 3,
        .markers = {{{172, 632}, {383, 268}, {595, 636}, kOff, kOff}},
        .colours = {{kNone, kPinkRed, {201, 16, 145}, {0, 220, 32}, kNone, kNone}},
        .bounds = {{{0, 0}, {2, 1}, {3, 1}, {2, 3}, {0, 0}, {0, 0}}},
        .startColour = 3,
        .startTarget = kNoTargetColour,
    },
    // Hard: boundaries near 324, 252, 179, 110 and 37 degrees.
    {
        .segments = 5,
        .markers = {{{241, 707}, {153, 439}, {388, 266}, {610, 431}, {530, 703}}},
        .colours = {{kNone, kRust, kPinkRed, {0, 220, 32}, {201, 16, 145}, {42, 0, 151}}},
        .bounds = {{{0, 0}, {2, 1}, {2, 3}, {4, 3}, {4, 5}, {1, 5}}},
        .startColour = 1,
        .startTarget = 1,
    },
    // Medium: boundaries near 315, 225, 135 and 45 degrees.
    {
        .segments = 4,
        .markers = {{{211, 684}, {212, 343}, {557, 339}, {561, 680}, kOff}},
        .colours = {{kNone, kPinkRed, {0, 220, 32}, {201, 16, 145}, {42, 0, 151}, kNone}},
        .bounds = {{{0, 0}, {2, 1}, {2, 3}, {4, 3}, {4, 1}, {0, 0}}},
        .startColour = 1,
        .startTarget = 1,
    },
};

constexpr int kFastSteps[] = {10, 15, 20, 30, 40, 90, 100, 120, 150};
constexpr int kSlowSteps[] = {50, 60, 70, 80};

template <std::size_t N> bool listed(const int (&steps)[N], int score) {
    return std::find(std::begin(steps), std::end(steps), score) != std::end(steps);
}

} // namespace

const RingVariant& ringVariant(int variant) {
    if (variant < 1 || variant > 3)
        variant = 1;
    return kVariants[variant - 1];
}

float speedAfterScore(float speed, int score) {
    // The rise is added to the speed passed in, so apply it once per score reached: 10 and then 15
    // add 0.6 in total. No score is in both lists.
    if (listed(kFastSteps, score))
        return static_cast<float>(static_cast<double>(speed) + 0.3);
    if (listed(kSlowSteps, score))
        return static_cast<float>(static_cast<double>(speed) + 0.2);
    return speed;
}

// Needs at least 3 segments, as each variant has, and then never returns `current`. A repeat moves
// elsewhere: 1 goes to 3, the last colour goes to 1, and a middle one goes to a neighbour by a
// second draw. With 5 segments and current 3, a draw of 7 gives r = 2 and repeats 3; an odd second
// draw then gives 4, an even one 2.
int nextTargetColour(int segments, int current, RandomDraw draw) {
    const int r = static_cast<int>(draw() % static_cast<std::uint32_t>(segments));
    const int c = r + 1;
    if (c != current)
        return c;
    if (r == 0)
        return 3;
    if (c == segments)
        return 1;
    return (draw() & 1u) ? r + 2 : r;
}
