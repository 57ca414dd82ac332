/*
 * Pins the wheel game's rule functions through inputs and expected results, with no scene or
 * engine set up here. The difficulty gives the colour count, and that count is the range in which
 * the tag wraps as the wheel turns. Fall time and speed-up notices are looked up from the score
 * alone.
 */
#include "minigames/didiv_urez_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DidivUrezRules, WheelByDifficulty) {
    struct Case {
        int difficulty;
        int colours;
        int angle;
    };
    // Difficulties 0 and 4 lie just outside 1 to 3 and must give zero for both values, so the
    // full-circle check below skips them.
    for (const Case c : {Case{1, 2, 180}, Case{2, 4, 90}, Case{3, 6, 60}, Case{0, 0, 0}, Case{4, 0, 0}}) {
        SCOPED_TRACE(c.difficulty);
        EXPECT_EQ(wheelColourCount(c.difficulty), c.colours);
        EXPECT_EQ(wheelTurnAngle(c.difficulty), c.angle);
        if (c.colours > 0) {
            EXPECT_EQ(c.angle * c.colours, 360);
        }
    }
}

TEST(DidivUrezRules, TurnsWrapAroundTheWheel) {
    struct Case {
        int colours;
        std::string taps; // L or R, from tag 1
        int tag;
    };
    // Tags run from 1 to the colour count: with 4 colours RRL goes 1, 2, 3, 2, and with 6 a single
    // L from 1 wraps to 6.
    const std::vector<Case> cases = {
        {2, "L", 2},   {2, "R", 2},    {2, "RR", 1},      {2, "LLL", 2},    {4, "L", 4},  {4, "RRRR", 1},
        {4, "RRL", 2}, {6, "RRRR", 5}, {6, "LLLLLLL", 6}, {6, "RRRRRR", 1}, {6, "LR", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colours) + " " + c.taps);
        int tag = 1;
        for (char tap : c.taps)
            tag = tap == 'L' ? tagAfterLeftTurn(tag, c.colours) : tagAfterRightTurn(tag, c.colours);
        EXPECT_EQ(tag, c.tag);
    }
}

TEST(DidivUrezRules, CatchIsTheFacingColour) {
    EXPECT_TRUE(isCatch(3, 3));
    EXPECT_FALSE(isCatch(3, 4));
}

TEST(DidivUrezRules, FallTimeStepsDownAtEachScoreBoundary) {
    struct Case {
        int score;
        float seconds;
    };
    // Scores sit on both sides of each step, such as 9 and 10; 500 shows that the last time holds.
    const std::vector<Case> cases = {
        {0, 2.7f},  {9, 2.7f},  {10, 2.2f}, {14, 2.2f}, {15, 1.8f}, {19, 1.8f}, {20, 1.4f},
        {29, 1.4f}, {30, 1.3f}, {39, 1.3f}, {40, 1.2f}, {49, 1.2f}, {50, 1.1f}, {500, 1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_FLOAT_EQ(fallSeconds(c.score), c.seconds);
    }
}

TEST(DidivUrezRules, SpeedUpIsAnnouncedAtItsScoresOnly) {
    std::vector<int> announced;
    // Scanning every score also catches unwanted notices: at 50 the fall time still drops, yet
    // nothing is announced.
    for (int score = 0; score <= 100; ++score)
        if (announcesSpeedUp(score))
            announced.push_back(score);
    EXPECT_EQ(announced, (std::vector<int>{10, 15, 20, 30, 40}));
}

TEST(DidivUrezRules, ColourTable) {
    EXPECT_EQ(ballColour(1), stage::Color3B(255, 252, 0));
    EXPECT_EQ(ballColour(2), stage::Color3B(0, 78, 255));
    EXPECT_EQ(ballColour(3), stage::Color3B(0, 153, 54));
    EXPECT_EQ(ballColour(4), stage::Color3B(230, 0, 216));
    EXPECT_EQ(ballColour(5), stage::Color3B(0, 255, 252));
    EXPECT_EQ(ballColour(6), stage::Color3B(255, 0, 42));
    // Numbers outside 1 to 6 fall back to white.
    EXPECT_EQ(ballColour(0), stage::Color3B::white());
    EXPECT_EQ(ballColour(7), stage::Color3B::white());
}

} // namespace
