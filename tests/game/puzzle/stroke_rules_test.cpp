/*
 * Checks the rules by which a finger's stroke picks up dots, first on small hand-made layouts and
 * then on the whole level catalogue. For the catalogue, solutions() lists the ways to draw a
 * level, playStraight() drags a simulated finger along one of them, and stops() chooses the finger
 * positions worth testing on the way. The stroke that results must equal the solution, with the
 * reach taken from the real dot picture.
 */
#include "puzzle/stroke_rules.h"

#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using stage::Rect;
using stage::Size;
using stage::Vec2;

// Rect is given by its corner, so half the size is taken off the centre: a 40 by 40 box around
// (100, 100) starts at (80, 80).
Rect boxAround(Vec2 centre, Size size) {
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

// With boxes 40 wide, centres up to 40 apart on both axes still reach, even when only the corners
// meet. At x 140.5 the finger's box starts at 120.5, just past the dot's edge at 120, and misses.
TEST(StrokeRulesTest, TheFingerReachesADotWhenTheBoxesTouch) {
    const Size dot{40, 40};
    struct Case {
        Vec2 finger;
        bool reaches;
    };
    const Case cases[] = {
        {{100, 100}, true}, {{140, 100}, true},     {{140, 140}, true},
        {{60, 60}, true},   {{140.5f, 100}, false}, {{100, 59.5f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fingerReaches(boxAround(c.finger, dot), boxAround({100, 100}, dot)), c.reaches)
            << c.finger.x << "," << c.finger.y;
}

TEST(StrokeRulesTest, TheScanTakesDotsInNumberOrderFromWhereItStands) {
    // Dot 0 joined to 1 and 2, both within reach; 3 is within reach but not joined.
    const Size dot{40, 40};
    const std::vector<Rect> boxes = {boxAround({0, 0}, dot), boxAround({30, 0}, dot), boxAround({0, 30}, dot),
                                     boxAround({20, 20}, dot)};
    // True marks a line that can still be drawn. The table is zeroed first, so it has to be filled
    // before use.
    LineTable open{};
    for (auto& row : open)
        row.fill(true);
    // This box spans -10 to 30 on both axes and overlaps all four dots, so only the joined list,
    // the open lines and the starting number decide the result.
    const Rect finger = boxAround({10, 10}, dot);
    EXPECT_EQ(nextDotTaken(0, 0, {1, 2}, open, boxes, finger), 1);
    EXPECT_EQ(nextDotTaken(2, 0, {1, 2}, open, boxes, finger), 2);
    EXPECT_EQ(nextDotTaken(3, 0, {1, 2}, open, boxes, finger), -1);
    // A line is closed in both directions. With 0-1 gone, the scan from 0 passes over dot 1 and
    // takes dot 2.
    open[1][0] = open[0][1] = false;
    EXPECT_EQ(nextDotTaken(0, 0, {1, 2}, open, boxes, finger), 2);
}

// Every one-stroke solution of a level: each a dot sequence that traces every line once.
std::vector<std::vector<int>> solutions(const PuzzleLevel& level) {
    std::vector<std::pair<int, int>> lines;
    // Neighbouring entries of the figure are the two ends of a line, so n + 1 entries give n
    // lines.
    for (std::size_t i = 0; i + 1 < level.figure.size(); ++i)
        lines.emplace_back(level.figure[i], level.figure[i + 1]);
    std::vector<bool> used(lines.size(), false);
    std::vector<std::vector<int>> found;
    std::vector<int> path;
    // Depth-first search over the unused lines. The lambda takes itself as a parameter because it
    // has no name to call itself by.
    auto walk = [&](auto&& self, int at) -> void {
        // A path over n lines visits n + 1 dots, so at this length all lines are used.
        if (path.size() == lines.size() + 1) {
            found.push_back(path);
            return;
        }
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // Skips lines already traced and those that do not touch the dot where the path
            // stands.
            if (used[k] || (lines[k].first != at && lines[k].second != at))
                continue;
            const int next = lines[k].first == at ? lines[k].second : lines[k].first;
            used[k] = true;
            path.push_back(next);
            self(self, next);
            // Undoes the step so the next line is tried from the same state. It also leaves every
            // line unused again when the walk returns, so the next starting dot needs no reset of
            // used.
            path.pop_back();
            used[k] = false;
        }
    };
    // All dots are tried as starts; one from which no full trail exists simply adds nothing.
    for (int start = 0; start < static_cast<int>(level.dots.size()); ++start) {
        path = {start};
        walk(walk, start);
    }
    return found;
}

// The fractions of the way from a to b where some dot comes into or goes out of reach, with the
// points between them and the end: every place where what the finger reaches can change, in order.
std::vector<float> stops(Vec2 a, Vec2 b, std::span<const Vec2> dots, Size size) {
    // Starts with 1 so that the end of the drag is always among the stops. The start, fraction 0,
    // is left out because the touch down has dealt with it.
    std::vector<float> t = {1.0f};
    auto axis = [&](float from, float to, float centre, float reach, std::vector<float>& out) {
        // Without movement on this axis no edge is crossed, and the division below would be by
        // zero.
        if (from == to)
            return;
        // Two boxes of equal size touch while their centres are at most one full size apart, so
        // reach is the whole width or height. Going from 0 to 100 past a centre at 50 with reach
        // 20, the edges 30 and 70 give fractions 0.3 and 0.7.
        for (float edge : {centre - reach, centre + reach}) {
            const float f = (edge - from) / (to - from);
            if (f > 0.0f && f < 1.0f)
                out.push_back(f);
        }
    };
    for (Vec2 d : dots) {
        axis(a.x, b.x, d.x, size.width, t);
        axis(a.y, b.y, d.y, size.height, t);
    }
    std::sort(t.begin(), t.end());
    std::vector<float> all;
    float last = 0.0f;
    for (float f : t) {
        // The midpoint stands for the stretch between two changes. Fractions 0.3, 0.7 and 1 become
        // 0.15, 0.3, 0.5, 0.7, 0.85 and 1.
        all.push_back((last + f) / 2);
        all.push_back(f);
        last = f;
    }
    return all;
}

// Plays a solution with the finger going straight from dot centre to dot centre, as the play scene's
// touch handlers do; returns the dots the stroke went through.
std::vector<int> playStraight(const PuzzleLevel& level, const std::vector<int>& solution, Size size) {
    const auto joined = dotConnections(level);
    std::vector<Rect> boxes;
    for (Vec2 d : level.dots)
        boxes.push_back(boxAround(d, size));
    // Touch down on the first dot's centre: the lowest-numbered dot under it starts.
    const Vec2 first = level.dots[static_cast<std::size_t>(solution[0])];
    // Stays -1 until a box holds the point. The first dot's own box does, being centred on it, so
    // current is a valid index afterwards as long as the size is positive.
    int current = -1;
    for (std::size_t i = 0; i < boxes.size() && current < 0; ++i)
        if (boxes[i].contains(first))
            current = static_cast<int>(i);
    std::vector<int> stroke = {current};
    LineTable open{};
    for (auto& row : open)
        row.fill(true);
    for (std::size_t k = 1; k < solution.size(); ++k) {
        const Vec2 a = level.dots[static_cast<std::size_t>(solution[k - 1])];
        const Vec2 b = level.dots[static_cast<std::size_t>(solution[k])];
        for (float f : stops(a, b, level.dots, size)) {
            const Rect finger = boxAround(a + (b - a) * f, size);
            // One finger position can take several dots. After a catch the scan goes on from the
            // next number, but with the new dot's connections, so a chain at one position can only
            // rise in number.
            for (int i = nextDotTaken(0, current, joined[current], open, boxes, finger); i >= 0;
                 i = nextDotTaken(i + 1, current, joined[current], open, boxes, finger)) {
                // The line is closed before current moves on, since both ends are needed to name
                // it.
                open[i][current] = open[current][i] = false;
                current = i;
                stroke.push_back(i);
            }
        }
        // After leg k the stroke must hold k + 1 dots. Fewer means the target was missed, more
        // means another dot was caught on the way; either way the drag has gone astray and the
        // rest is not played.
        if (stroke.size() != k + 1)
            return stroke;
    }
    return stroke;
}

// The dots' picture as the build made it: its size is the finger's reach.
Size builtDotSize() {
    // The asset folder and texture cache are shared by the whole process, so the folder is
    // remembered here and put back below.
    const std::string folder = stage::FileUtils::shared().assetFolder();
    stage::FileUtils::shared().setAssetFolder(QUILLMERE_ASSETS);
    stage::Texture* texture = stage::TextureCache::shared().texture("main_Dot.png");
    // The size is copied out before the cache is cleared, after which the texture pointer must not
    // be used. A missing picture gives a zero size, which the caller's assertion reports.
    const Size size = texture ? texture->size() : Size{};
    stage::TextureCache::shared().clear();
    stage::FileUtils::shared().setAssetFolder(folder);
    return size;
}

TEST(StrokeRulesTest, EveryOneStrokeSolutionOfEveryLevelWinsWithStraightDrags) {
    const Size size = builtDotSize();
    ASSERT_GT(size.width, 0.0f) << "no main_Dot.png in " << QUILLMERE_ASSETS;
    std::size_t played = 0;
    for (int n = 1; n <= kPuzzleLevelCount; ++n) {
        const PuzzleLevel& level = puzzleLevel(n);
        const auto all = solutions(level);
        // A level with no solutions would otherwise pass unnoticed, as the loop below would have
        // nothing to play.
        ASSERT_FALSE(all.empty()) << "level " << n;
        std::size_t lost = 0;
        std::string example;
        for (const auto& solution : all) {
            const std::vector<int> stroke = playStraight(level, solution, size);
            if (stroke == solution)
                continue;
            // Only the first failure is written out, as the stroke that was really drawn, to keep
            // the message short.
            if (lost++ == 0)
                for (int d : stroke)
                    example += std::to_string(d) + " ";
        }
        played += all.size();
        EXPECT_EQ(lost, 0u) << "level " << n << ": " << lost << " of " << all.size()
                            << " solutions go astray, such as " << example;
    }
    // Level 10 alone has 72.
    EXPECT_GT(played, 20000u);
}

} // namespace
