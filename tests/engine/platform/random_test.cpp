/*
 * Checks the seeded random sources: a seed repeats their sequences, ranges keep their bounds, and
 * lrand48 matches the C library's. Each test seeds first, so its draws are the same on each run.
 */
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

namespace {

struct Draws {
    std::vector<int> ints;
    std::vector<std::uint32_t> arc4;
    std::vector<long> lrand;
    bool operator==(const Draws&) const = default;
};

// Draws from the three sources in turn, so a repeat must hold even when they are mixed.
Draws drawSome() {
    Draws d;
    for (int i = 0; i < 50; ++i) {
        d.ints.push_back(stage::randomInt(1, 6));
        d.arc4.push_back(stage::arc4random());
        d.lrand.push_back(stage::lrand48());
    }
    return d;
}

TEST(Random, SeedRepeatsAllThreeSources) {
    stage::seedRandom(42);
    Draws first = drawSome();
    stage::seedRandom(42);
    EXPECT_EQ(drawSome(), first);
    stage::seedRandom(43);
    Draws other = drawSome();
    EXPECT_NE(other.ints, first.ints);
    EXPECT_NE(other.arc4, first.arc4);
    EXPECT_NE(other.lrand, first.lrand);
}

TEST(Random, EngineIsAPlainMersenneTwister) {
    stage::seedRandom(7);
    std::mt19937 reference(7);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(stage::randomEngine()(), reference());
}

// Both generators restart from each seed and are compared draw by draw; values lie in 0 to 2^31 -
// 1.
TEST(Random, Lrand48FollowsTheCLibrarySequence) {
    for (std::uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
        stage::seedRandom(seed);
        ::srand48(static_cast<long>(seed));
        for (int i = 0; i < 20; ++i) {
            long value = stage::lrand48();
            EXPECT_EQ(value, ::lrand48()) << "seed " << seed << " draw " << i;
            EXPECT_GE(value, 0);
            EXPECT_LT(value, 1L << 31);
        }
    }
}

TEST(Random, IntegerRangeIncludesBothBounds) {
    stage::seedRandom(1);
    std::set<int> seen;
    // With four values and 2000 draws, missing one by chance is practically impossible.
    for (int i = 0; i < 2000; ++i) {
        int v = stage::randomInt(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(stage::randomInt(5, 5), 5);
    // Bounds in reverse order give the first one.
    EXPECT_EQ(stage::randomInt(5, 2), 5);
}

TEST(Random, FloatRangeIsHalfOpen) {
    stage::seedRandom(3);
    for (int i = 0; i < 1000; ++i) {
        float v = stage::randomFloat(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LT(v, 1.0f);
    }
    EXPECT_EQ(stage::randomFloat(2.0f, 2.0f), 2.0f);
}

TEST(Random, Arc4randomSpreadsOverAllBits) {
    stage::seedRandom(9);
    // The OR gathers bits that were 1 at least once and the AND keeps those that were 1 each time,
    // so a bit stuck at 0 or at 1 shows in one of them.
    std::uint32_t orBits = 0, andBits = 0xFFFFFFFFu;
    for (int i = 0; i < 200; ++i) {
        std::uint32_t v = stage::arc4random();
        orBits |= v;
        andBits &= v;
    }
    EXPECT_EQ(orBits, 0xFFFFFFFFu);
    EXPECT_EQ(andBits, 0u);
}

} // namespace
