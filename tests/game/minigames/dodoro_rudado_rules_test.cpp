/*
 * Pins the rules of a ring-turning minigame as plain function calls, with no scene or clock. A
 * touch point gives a signed step, the step turns the ring's rotation, and the rotation picks the
 * colour under the dot for a difficulty from 1 to 3. The score separately sets the bounce time and
 * the moments a speed-up is shown. The tests share no state, so they can run in any order.
 */
#include "minigames/dodoro_rudado_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DodoroRudadoRules, ColourCountsAndTable) {
    EXPECT_EQ(ringColourCount(1), 3);
    EXPECT_EQ(ringColourCount(2), 4);
    EXPECT_EQ(ringColourCount(3), 6);
    EXPECT_EQ(ringColourCount(0), 0);
    EXPECT_EQ(ringColourCount(4), 0);

    EXPECT_EQ(ringColour(1), stage::Color3B(42, 181, 194));
    EXPECT_EQ(ringColour(4), stage::Color3B(246, 223, 14));
    EXPECT_EQ(ringColour(6), stage::Color3B(238, 124, 23));
    EXPECT_EQ(ringColour(0), stage::Color3B::black());
    EXPECT_EQ(ringColour(7), stage::Color3B::black());
}

TEST(DodoroRudadoRules, TurningWrapsAtBothEnds) {
    // Exact float comparison holds because these rotations and steps are whole numbers, which a
    // float stores without rounding.
    EXPECT_EQ(turnRing(120.0f, 8.0f), 128.0f);
    EXPECT_EQ(turnRing(128.0f, -8.0f), 120.0f);
    // Right past 352 lands on 0, left below 8 on 360; a ring at either end turns on from there.
    EXPECT_EQ(turnRing(352.0f, 8.0f), 0.0f);
    EXPECT_EQ(turnRing(8.0f, -8.0f), 360.0f);
    EXPECT_EQ(turnRing(360.0f, 8.0f), 0.0f);
    EXPECT_EQ(turnRing(0.0f, -8.0f), 360.0f);
    EXPECT_EQ(turnRing(360.0f, -8.0f), 352.0f);
    EXPECT_EQ(turnRing(0.0f, 8.0f), 8.0f);
}

TEST(DodoroRudadoRules, ColourUnderTheDotByRotation) {
    struct Case {
        float rotation;
        int easy, medium, hard;
    };
    // Each colour's range includes its upper end: with three colours 120 is still colour 1 and 121
    // is colour 2. The ranges are 360 divided by the colour count, so 120, 90 and 60 degrees wide.
    const Case cases[] = {
        {0, 1, 1, 1},   {8, 1, 1, 1},   {60, 1, 1, 1},  {61, 1, 1, 2},  {90, 1, 1, 2},
        {91, 1, 2, 2},  {120, 1, 2, 2}, {121, 2, 2, 3}, {128, 2, 2, 3}, {180, 2, 2, 3},
        {181, 2, 3, 4}, {240, 2, 3, 4}, {241, 3, 3, 5}, {270, 3, 3, 5}, {271, 3, 4, 5},
        {300, 3, 4, 5}, {301, 3, 4, 6}, {352, 3, 4, 6}, {360, 3, 4, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rotation " + std::to_string(c.rotation));
        // The last argument is the colour to keep when nothing matches. Passing 0, which no row
        // expects, makes a missed match fail.
        EXPECT_EQ(ringColourUnderDot(1, c.rotation, 0), c.easy);
        EXPECT_EQ(ringColourUnderDot(2, c.rotation, 0), c.medium);
        EXPECT_EQ(ringColourUnderDot(3, c.rotation, 0), c.hard);
    }
    // Between two whole degrees and off the circle nothing matches: the colour stays.
    EXPECT_EQ(ringColourUnderDot(1, 120.5f, 2), 2);
    EXPECT_EQ(ringColourUnderDot(3, 300.5f, 4), 4);
    EXPECT_EQ(ringColourUnderDot(2, -8.0f, 3), 3);
    EXPECT_EQ(ringColourUnderDot(2, 368.0f, 3), 3);
    EXPECT_EQ(ringColourUnderDot(0, 100.0f, 2), 2);
}

TEST(DodoroRudadoRules, TheSameRingPlaceNamesTwoColoursAtTheWrap) {
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        SCOPED_TRACE("difficulty " + std::to_string(difficulty));
        const int last = ringColourCount(difficulty);
        // Turning left from 8 gives 360, the end of the last range, while turning right from 352
        // gives 0, the start of the first. The ring looks the same at both, so the colour there
        // depends on the direction it came from.
        EXPECT_EQ(ringColourUnderDot(difficulty, turnRing(8.0f, -kRingSpinStep), 1), last);
        EXPECT_EQ(ringColourUnderDot(difficulty, turnRing(352.0f, kRingSpinStep), last), 1);
    }
}

TEST(DodoroRudadoRules, HeldHalvesSpinTheRing) {
    struct Case {
        stage::Vec2 point;
        float step;
    };
    // The left half runs from 0 to 384 and the right from 385 to 769, ends included, so 384.5
    // falls between them and turns nothing.
    const Case cases[] = {
        {{0, 0}, -8},   {{384, 1024}, -8}, {{200, 512}, -8},    {{384.5f, 512}, 0},
        {{385, 0}, 8},  {{769, 1024}, 8},  {{600, 300}, 8},     {{770, 512}, 0},
        {{-1, 512}, 0}, {{200, -0.5f}, 0}, {{600, 1024.5f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(spinStepAt(c.point), c.step);
    }
    // A taller window's play area reaches past the design area's edges, and stops at its own.
    EXPECT_EQ(spinStepAt({200, -300}, -400, 1424), -8);
    EXPECT_EQ(spinStepAt({600, 1400}, -400, 1424), 8);
    EXPECT_EQ(spinStepAt({600, 1425}, -400, 1424), 0);
    EXPECT_EQ(spinStepAt({200, -401}, -400, 1424), 0);
}

TEST(DodoroRudadoRules, BounceShortensAndSpeedUpShowsAtItsScores) {
    struct Case {
        int score;
        float seconds;
        bool speedUp;
    };
    // A speed-up shows only on the exact score where the time drops: 10 shows it, 19 does not.
    // Scores 50 and 120 are round but keep the previous time, so they show nothing.
    const Case cases[] = {
        {0, 1.5f, false},   {9, 1.5f, false},    {10, 1.3f, true},   {19, 1.3f, false},   {20, 1.15f, true},
        {30, 1.05f, true},  {40, 0.98f, true},   {49, 0.98f, false}, {50, 0.98f, false},  {59, 0.98f, false},
        {60, 0.9f, true},   {80, 0.84f, true},   {100, 0.78f, true}, {120, 0.78f, false}, {139, 0.78f, false},
        {140, 0.74f, true}, {179, 0.74f, false}, {180, 0.68f, true}, {500, 0.68f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("score " + std::to_string(c.score));
        EXPECT_FLOAT_EQ(bounceSeconds(c.score), c.seconds);
        EXPECT_EQ(isSpeedUpScore(c.score), c.speedUp);
    }
}

} // namespace
