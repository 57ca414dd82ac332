/*
 * Checks the ring tables and the scoring and colour-picking rules of a minigame with three ring
 * variants. The geometry tests turn marker positions into compass angles and compare them with a
 * separate table of segment ends. The speed test feeds each result back in as the next input, as a
 * running game would. Target colours are tested twice: with scripted draws that fix the exact
 * outcome, then with many seeds that check the general rule.
 */
#include "minigames/doruz_eriri_rules.h"

#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr stage::Vec2 kCentre{384.0f, 512.0f};

// Compass angle of a point seen from the ring centre: 0 straight up, clockwise.
float angleOf(stage::Vec2 p) {
    // Passing x before y measures the angle from straight up and clockwise: a point directly to
    // the right gives 90. One directly to the left gives -90, which the next line turns into 270.
    float degrees = std::atan2(p.x - kCentre.x, p.y - kCentre.y) * 180.0f / 3.14159265f;
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

float angleGap(float a, float b) {
    // The difference is taken the short way round, so 359 and 1 are 2 degrees apart, not 358.
    float d = std::fabs(a - b);
    return d > 180.0f ? 360.0f - d : d;
}

struct Segment {
    int variant;
    int colour;
    // A segment across the top has `from` larger than `to`, as in 300 to 60.
    float from;
    float to;
};

// Each colour's segment, clockwise from `from` to `to`, as the ring art draws it.
constexpr Segment kSegments[] = {
    {1, 1, 180, 300}, {1, 2, 300, 60},  {1, 3, 60, 180},  {3, 1, 225, 315}, {3, 2, 135, 225}, {3, 3, 45, 135},
    {3, 4, 315, 45},  {2, 1, 252, 324}, {2, 2, 179, 252}, {2, 3, 110, 179}, {2, 4, 37, 110},  {2, 5, 324, 37},
};

TEST(DoruzEririRules, EachColourIsBoundedByTheMarkersAtItsSegmentsEnds) {
    for (const Segment& s : kSegments) {
        SCOPED_TRACE("variant " + std::to_string(s.variant) + " colour " + std::to_string(s.colour));
        const RingVariant& ring = ringVariant(s.variant);
        // Bounds are indexed by the colour number itself, while the marker numbers they hold count
        // from 1 and need the `a - 1` below.
        const auto [a, b] = ring.bounds[static_cast<std::size_t>(s.colour)];
        // This must stop the test on failure, because a marker number of 0 would wrap to a huge
        // index in the lookups below.
        ASSERT_TRUE(a >= 1 && a <= ring.segments && b >= 1 && b <= ring.segments && a != b);
        const float at = angleOf(ring.markers[static_cast<std::size_t>(a - 1)]);
        const float bt = angleOf(ring.markers[static_cast<std::size_t>(b - 1)]);
        const auto near = [](float x, float y) { return angleGap(x, y) < 3.0f; };
        // The two bounds may come in either order, so both pairings are accepted.
        EXPECT_TRUE((near(at, s.from) && near(bt, s.to)) || (near(at, s.to) && near(bt, s.from)))
            << "M" << a << " at " << at << ", M" << b << " at " << bt;
    }
}

TEST(DoruzEririRules, RingsHaveTheirSegmentsMarkersAndStart) {
    struct Case {
        int variant;
        int segments;
        int startColour;
        int startTarget;
    };
    for (const Case& c : {Case{1, 3, 3, kNoTargetColour}, Case{2, 5, 1, 1}, Case{3, 4, 1, 1}}) {
        SCOPED_TRACE("variant " + std::to_string(c.variant));
        const RingVariant& ring = ringVariant(c.variant);
        EXPECT_EQ(ring.segments, c.segments);
        EXPECT_EQ(ring.startColour, c.startColour);
        EXPECT_EQ(ring.startTarget, c.startTarget);
        for (int m = 0; m < kRingMarkers; ++m) {
            const stage::Vec2 p = ring.markers[static_cast<std::size_t>(m)];
            if (m < c.segments) {
                const float r = std::hypot(p.x - kCentre.x, p.y - kCentre.y);
                // Used markers lie on a thin band around the centre; slots past the segment count
                // must hold the unused value instead.
                EXPECT_TRUE(r >= 240.0f && r <= 247.0f) << "M" << m + 1 << " at radius " << r;
            } else {
                EXPECT_EQ(p, kUnusedMarker) << "M" << m + 1;
            }
        }
    }
    EXPECT_EQ(ringVariant(1).colours[3], (stage::Color3B{0, 220, 32}));
    EXPECT_EQ(ringVariant(2).colours[1], (stage::Color3B{157, 57, 38}));
    EXPECT_EQ(ringVariant(3).colours[4], (stage::Color3B{42, 0, 151}));
    // Out of range is the easy ring, not a crash.
    EXPECT_EQ(&ringVariant(0), &ringVariant(1));
    // Comparing addresses shows that the very same table entry is returned, not just one with
    // equal contents.
    EXPECT_EQ(&ringVariant(7), &ringVariant(1));
}

TEST(DoruzEririRules, SpeedRisesAtItsScoresAndReachesFourAndAHalfAt150) {
    EXPECT_FLOAT_EQ(speedAfterScore(1.0f, 10), 1.3f);
    EXPECT_FLOAT_EQ(speedAfterScore(1.0f, 9), 1.0f);
    EXPECT_FLOAT_EQ(speedAfterScore(2.5f, 50), 2.7f);
    EXPECT_FLOAT_EQ(speedAfterScore(2.5f, 51), 2.5f);

    // The speed carries over from score to score, so a rise that is skipped or applied twice
    // shifts the final value as well as the list of scores.
    float speed = 1.0f;
    std::vector<int> raisedAt;
    for (int score = 1; score <= 300; ++score) {
        const float before = speed;
        speed = speedAfterScore(speed, score);
        if (speed != before)
            raisedAt.push_back(score);
        // With 4.5 expected at the end, staying below 4.4 here proves that the last rise, at 150,
        // is a real step and not a rounding trace.
        if (score == 149) {
            EXPECT_LT(speed, 4.4f);
        }
    }
    EXPECT_EQ(raisedAt, (std::vector<int>{10, 15, 20, 30, 40, 50, 60, 70, 80, 90, 100, 120, 150}));
    // Thirteen float additions gather rounding error, hence a tolerance instead of an exact match.
    EXPECT_NEAR(speed, 4.5f, 1e-5f);
}

// Hands out the numbers of `script` in turn.
std::vector<std::uint32_t> script;
// The draw source is passed as a plain function pointer, which cannot carry captured state, so the
// script and its position live at namespace scope and are reset for each case.
std::size_t scriptAt = 0;
std::uint32_t scripted() {
    // `at` throws when a rule draws more numbers than the script holds, so an extra draw fails the
    // test instead of reading past the end.
    return script.at(scriptAt++);
}

TEST(DoruzEririRules, ARepeatedColourTurnsIntoColourThreeColourOneOrANeighbour) {
    struct Case {
        int segments;
        int current;
        std::vector<std::uint32_t> draws;
        int next;
    };
    // The first draws fit remainder plus one: 7 with four segments gives 3 + 1 = 4, and 2 with
    // five gives colour 3. When that repeats a middle colour, the second draw picks the side: 6 is
    // even, so 3 becomes 2.
    const Case cases[] = {
        {3, 1, {0}, 3},               // colour 1 again: 3
        {3, 1, {4}, 2},               // a different colour stands
        {4, 4, {7}, 1},               // the last colour again: 1
        {5, 3, {2, 6}, 2},            // in between: the lower neighbour on an even second draw
        {5, 3, {7, 1}, 4},            // and the upper one on an odd
        {4, 2, {1, 3}, 3},            //
        {3, kNoTargetColour, {2}, 3}, // the easy ring's unrecorded start lets colour 3 come again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("segments " + std::to_string(c.segments) + " current " + std::to_string(c.current));
        script = c.draws;
        scriptAt = 0;
        EXPECT_EQ(nextTargetColour(c.segments, c.current, &scripted), c.next);
        EXPECT_EQ(scriptAt, script.size()) << "a second draw only for a colour in between";
    }
}

TEST(DoruzEririRules, TheNextTargetIsNeverTheCurrentOneOverManySeeds) {
    for (int segments : {3, 4, 5}) {
        for (int current = 1; current <= segments; ++current) {
            SCOPED_TRACE("segments " + std::to_string(segments) + " current " + std::to_string(current));
            std::set<int> seen;
            for (std::uint32_t seed = 1; seed <= 400; ++seed) {
                // Seeding before each call makes every result depend on its seed alone, so the
                // seed printed on failure is enough to repeat it.
                stage::seedRandom(seed);
                const int next = nextTargetColour(segments, current, &stage::arc4random);
                ASSERT_NE(next, current) << "seed " << seed;
                ASSERT_TRUE(next >= 1 && next <= segments) << "seed " << seed;
                seen.insert(next);
            }
            // Every other colour comes up.
            EXPECT_EQ(static_cast<int>(seen.size()), segments - 1);
        }
    }
}

} // namespace
