/*
 * Checks the rules behind the grooming steps with plain rectangles, points and tool numbers, so no
 * scene, renderer or picture file is needed. Lookups by tool number give pictures, sounds and the
 * hot rectangle of the held box. That kind of rectangle is then what the progress checks take: it
 * is walked along a finger's move, swept over the line of probes, or laid over four pieces. The
 * probe line and the four pieces remember earlier hits, so within their tests each expectation
 * depends on the calls before it. The last test covers what drops from a tool while it works.
 */
#include "salon/grooming_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using stage::Rect;
using stage::Vec2;

TEST(GroomingRules, TheToolsInTheirOrderWithTheirPicturesAndSounds) {
    const std::array<const char*, kToolCount> panels = {
        "Img_Panle_spray.png",   "IMG_SICIER_close.png", "Img_trimmer-2.png",
        "Img_Panel_trimmer.png", "Img_Penale_razor.png", "Img_Penal_twezzer.png",
        "Img_banda-id.png",      "Img_penal_tube.png",   "Img_panel_after-shave.png"};
    const std::array<const char*, kToolCount> held = {
        "Img_Spray_1.png",       "IMG_SCICIER_OPEN.png", "Img_trimmer-2.png",
        "Img_used_trimmer.png",  "Img_razor.png",        "Twezzer_fram_1.png",
        "Img_used_band-aid.png", "Img_used_tube.png",    "Img_panel_after-shave.png"};
    // Both tables are read by tool number, so their entries must stay in the order of the tool
    // constants.
    for (int tool = 0; tool < kToolCount; ++tool) {
        SCOPED_TRACE(tool);
        const ToolLook& look = toolLook(tool);
        EXPECT_STREQ(look.panelPicture, panels[tool]);
        EXPECT_STREQ(look.heldPicture, held[tool]);
        // Tools count from 0 but hint pictures from 1: tool 0 shows Img_Hint_1.png.
        EXPECT_EQ(hintPicture(tool), "Img_Hint_" + std::to_string(tool + 1) + ".png");
        // Depends on the numeric order of the tools: those up to and including kRazor erase, so
        // moving a tool across that boundary changes the rule.
        EXPECT_EQ(erasesCanvas(tool), tool <= kRazor);
        // A tool without a sound holds a null pointer, and no tool has both a loop and a
        // completion sound. The names are compared only for the tools expected to have one.
        EXPECT_EQ(look.loopSound != nullptr, tool == kSpray || tool == kTrimmer || tool == kSecondTrimmer);
        EXPECT_EQ(look.completionSound != nullptr, tool == kScissors || tool == kRazor);
    }
    EXPECT_STREQ(toolLook(kSpray).loopSound, "hair restoration.mp3");
    EXPECT_STREQ(toolLook(kTrimmer).loopSound, "hair trimmer 2.mp3");
    EXPECT_STREQ(toolLook(kSecondTrimmer).loopSound, "hair trimmer.mp3");
    EXPECT_STREQ(toolLook(kScissors).completionSound, "scissor cut.mp3");
    EXPECT_STREQ(toolLook(kRazor).completionSound, "razer.mp3");
    // A step past the last one reads the first tool instead of past the table.
    EXPECT_STREQ(toolLook(kToolCount).panelPicture, panels[0]);
    // A negative step falls back to the first tool as well, so its hint is number 1.
    EXPECT_EQ(hintPicture(-1), "Img_Hint_1.png");
    EXPECT_FALSE(erasesCanvas(kAfterShave));
}

TEST(GroomingRules, EachToolWorksAtItsOwnEndOfTheHeldBox) {
    // minX 100, midX 180, maxX 260; midY 260, maxY 320.
    const Rect hand{100, 200, 160, 120};
    // One entry per tool, in tool order. A hot rectangle may reach outside the held box: the first
    // spans y 315 to 335 although the box ends at 320, and the third starts 20 left of it. The
    // seventh tool works with its whole box.
    const std::array<Rect, kToolCount> want = {{
        {180, 315, 20, 20},
        {110, 285, 30, 30},
        {80, 300, 30, 30},
        {115, 315, 20, 20},
        {125, 310, 20, 20},
        {110, 300, 20, 20},
        hand,
        {250, 310, 20, 20},
        {190, 315, 50, 50},
    }};
    for (int tool = 0; tool < kToolCount; ++tool)
        EXPECT_EQ(hotRect(tool, hand), want[tool]) << tool;
}

// A 44 by 44 box centred on each probe point. Probe 0 at (291, 526) gets x 269 to 313 and y 504 to
// 548.
std::array<Rect, kProbeCount> probeBoxes() {
    std::array<Rect, kProbeCount> boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = {kProbePoints[i].x - 22, kProbePoints[i].y - 22, 44, 44};
    return boxes;
}

TEST(GroomingRules, TheStepCompletesWithTheSeventeenthProbeAndNoSooner) {
    // The literal rectangles below are worked out from the probe places, so a moved first or last
    // point stops the test here instead of failing obscurely later.
    ASSERT_EQ(kProbePoints.front(), Vec2(291, 526));
    ASSERT_EQ(kProbePoints.back(), Vec2(372, 485));
    ProbeLine line(probeBoxes());
    // Edges touch: a rectangle whose corner meets probe 0's box counts.
    EXPECT_FALSE(line.sweep({313, 548, 10, 10}));
    EXPECT_FALSE(line.isShown(0));
    EXPECT_EQ(line.hitCount(), 1);
    // Hitting a probe again counts nothing; a rectangle over two counts both.
    EXPECT_FALSE(line.sweep({290, 525, 2, 2}));
    EXPECT_EQ(line.hitCount(), 1);
    // This spans y 470 to 488 and stays below probe 0's box, which starts at 504, so both hits are
    // new and the count goes from 1 to 3.
    EXPECT_FALSE(line.sweep({284, 470, 2, 18}));
    EXPECT_EQ(line.hitCount(), 3);
    // Sweeping everything but probe 13, over and over, never completes.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < kProbeCount; ++i)
            if (i != 13) {
                // A 2 by 2 rectangle round the probe's own centre. It stays off probe 13 only
                // while the other centres are more than 23 units from that one in x or y, half a
                // box plus half this rectangle.
                EXPECT_FALSE(line.sweep({kProbePoints[i].x - 1, kProbePoints[i].y - 1, 2, 2}));
            }
    EXPECT_EQ(line.hitCount(), kProbeCount - 1);
    EXPECT_TRUE(line.isShown(13));
    // The last one completes, and the next step finds them all shown again.
    EXPECT_TRUE(line.sweep({544, 569, 1, 1}));
    // The completing sweep itself resets the line, so the count reads 0 afterwards, not
    // kProbeCount.
    EXPECT_EQ(line.hitCount(), 0);
    for (int i = 0; i < kProbeCount; ++i)
        EXPECT_TRUE(line.isShown(i));
    // A rectangle over every probe completes in one sweep.
    EXPECT_TRUE(line.sweep({0, 0, 768, 1024}));
}

TEST(GroomingRules, AMoveIsTestedAllAlongItsWayAtMostTheRectanglesSizeApart) {
    struct Case {
        // The rectangle where the move ends; earlier places are shifted back towards the start, so
        // the last one tested is this rectangle itself.
        Rect hot;
        Vec2 from, to;
        std::vector<float> xs;
    };
    const std::vector<Case> cases = {
        // 100 units in steps of the 20-unit side, the start left to the stroke before.
        {{100, 0, 20, 20}, {0, 0}, {100, 0}, {20, 40, 60, 80, 100}},
        // The smaller side sets the step: 45 units at most 30 apart.
        {{45, 0, 80, 30}, {0, 0}, {45, 0}, {22.5f, 45}},
        // A finger that did not move is tested where it is.
        {{7, 0, 20, 20}, {0, 0}, {0, 0}, {7}},
    };
    for (const Case& c : cases) {
        std::vector<float> xs;
        testAlongTheMove(c.hot, c.from, c.to, [&](const Rect& at) {
            EXPECT_EQ(at.size, c.hot.size);
            EXPECT_FLOAT_EQ(at.origin.y, c.hot.origin.y);
            xs.push_back(at.origin.x);
            // Answering true keeps the walk going to the end of the move.
            return true;
        });
        ASSERT_EQ(xs.size(), c.xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i)
            EXPECT_FLOAT_EQ(xs[i], c.xs[i]);
    }
    // A test that answers false (the step is complete) ends the walk there.
    int places = 0;
    // The same move has five places; the second call answers false, so the other three are not
    // visited.
    testAlongTheMove({100, 0, 20, 20}, {0, 0}, {100, 0}, [&](const Rect&) { return ++places < 2; });
    EXPECT_EQ(places, 2);
}

TEST(GroomingRules, FourPiecesAreDoneOneByOneAndCompleteWithTheFourth) {
    const std::array<Rect, 4> boxes = {
        {{0, 0, 10, 10}, {100, 0, 10, 10}, {0, 100, 10, 10}, {100, 100, 10, 10}}};
    FourPieces pieces;
    EXPECT_EQ(pieces.touch(boxes, {50, 50, 5, 5}), 0u);
    // The result is a bit mask of the pieces newly done by this call, bit 0 for the first.
    // Spanning x 5 to 105, the rectangle meets pieces 0 and 1.
    EXPECT_EQ(pieces.touch(boxes, {5, 5, 100, 2}), 0b0011u);
    // Done pieces are not done again.
    EXPECT_EQ(pieces.touch(boxes, {0, 0, 110, 10}), 0u);
    EXPECT_FALSE(pieces.isComplete());
    // An empty rectangle on the corner of piece 2 still counts, since touching edges are enough.
    EXPECT_EQ(pieces.touch(boxes, {10, 110, 0, 0}), 0b0100u);
    EXPECT_TRUE(pieces.isDone(2));
    EXPECT_FALSE(pieces.isDone(3));
    // Covers all four boxes, yet only bit 3 comes back because the others were done before.
    EXPECT_EQ(pieces.touch(boxes, {0, 0, 200, 200}), 0b1000u);
    EXPECT_TRUE(pieces.isComplete());
}

TEST(GroomingRules, ScissorsAndTrimmerShedOverTheBeardTheAfterShaveEverywhere) {
    const stage::Size hand{160, 120};
    struct Case {
        int tool;
        Vec2 touch;
        // The number that picks between pictures where a tool has two; the trimmer gives the same
        // one for 1 and 2.
        long r;
        const char* picture; // null: nothing falls
    };
    const Case cases[] = {
        {kScissors, {225, 351}, 1, "Img_cut-hair.png"},
        {kScissors, {599, 539}, 2, "Img_cut-hair-2.png"},
        {kScissors, {224.5f, 400}, 1, nullptr},
        {kScissors, {400, 539.5f}, 1, nullptr},
        {kTrimmer, {400, 400}, 1, "trimer_Paritcl.png"},
        {kTrimmer, {400, 400}, 2, "trimer_Paritcl.png"},
        {kTrimmer, {600, 400}, 1, nullptr},
        {kAfterShave, {700, 900}, 3, "gliter-2.png"},
        {kAfterShave, {400, 400}, 4, "gliter.png"},
        {kSpray, {400, 400}, 1, nullptr},
        {kRazor, {400, 400}, 1, nullptr},
        {kTweezers, {400, 400}, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << " at " << c.touch.x << "," << c.touch.y);
        const auto piece = fallingPiece(c.tool, c.touch, hand, c.r);
        // Stops before the picture is read when a piece is missing or unexpected.
        ASSERT_EQ(piece.has_value(), c.picture != nullptr);
        if (piece) {
            EXPECT_STREQ(piece->picture, c.picture);
        }
    }
    // Dereferenced unchecked, which needs a touch known to shed; (400, 400) is inside the beard
    // area. The start comes out as (15, 100), so it is not the touch point.
    const auto hair = *fallingPiece(kScissors, {400, 400}, hand, 0);
    EXPECT_EQ(hair.start, Vec2(15, 100));
    EXPECT_EQ(hair.jumpBy, Vec2(50, -300));
    EXPECT_FLOAT_EQ(hair.seconds, 2.0f);
    EXPECT_FLOAT_EQ(hair.height, 30.0f);
    const auto crumb = *fallingPiece(kTrimmer, {400, 400}, hand, 0);
    EXPECT_EQ(crumb.jumpBy, Vec2(50, -150));
    EXPECT_FLOAT_EQ(crumb.seconds, 1.0f);
    // A touch at (0, 0) is far from the beard, where scissors would shed nothing, but the
    // after-shave still gives a piece. It drops only 60 in 0.8 seconds, against the hair's 300 in
    // 2.
    const auto glitter = *fallingPiece(kAfterShave, {0, 0}, hand, 0);
    EXPECT_EQ(glitter.start, Vec2(95, 115));
    EXPECT_EQ(glitter.jumpBy, Vec2(50, -60));
    EXPECT_FLOAT_EQ(glitter.seconds, 0.8f);
    EXPECT_FLOAT_EQ(glitter.height, 20.0f);
}

} // namespace
