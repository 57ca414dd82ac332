#include "puzzle/level_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

struct Counts {
    int level;
    int dots;
    int lines;
};

// The catalogue's own table of sizes.
constexpr Counts kCounts[] = {
    {1, 5, 7},   {2, 5, 7},    {3, 5, 6},    {4, 5, 5},    {5, 5, 8},   {6, 7, 11},   {7, 7, 14},
    {8, 7, 10},  {9, 7, 10},   {10, 10, 13}, {11, 10, 17}, {12, 9, 15}, {13, 11, 15}, {14, 13, 18},
    {15, 8, 14}, {16, 13, 14}, {17, 6, 10},  {18, 6, 9},   {19, 6, 9},  {20, 4, 5},
};

using Line = std::pair<int, int>;

Line lineBetween(int a, int b) {
    return {std::min(a, b), std::max(a, b)};
}

// True when p lies on the segment between a and b, ends excluded.
bool liesInside(stage::Vec2 p, stage::Vec2 a, stage::Vec2 b) {
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    return cross == 0.0f && p != a && p != b && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

TEST(LevelCatalogue, EveryLevelIsAOneStrokeFigure) {
    ASSERT_EQ(std::size(kCounts), static_cast<std::size_t>(kPuzzleLevelCount));
    for (const Counts& expected : kCounts) {
        SCOPED_TRACE("level " + std::to_string(expected.level));
        const PuzzleLevel& level = puzzleLevel(expected.level);
        const int dotCount = static_cast<int>(level.dots.size());
        ASSERT_EQ(dotCount, expected.dots);
        ASSERT_LE(dotCount, kMaxLevelDots);
        ASSERT_EQ(static_cast<int>(level.figure.size()), expected.lines + 1);

        // Every figure entry names a dot, the figure points are those dots' positions, and every
        // point lies in the play area.
        std::vector<stage::Vec2> points = figurePoints(level);
        ASSERT_EQ(points.size(), level.figure.size()); // the win count: lines + 1
        for (std::size_t i = 0; i < level.figure.size(); ++i) {
            int dot = level.figure[i];
            ASSERT_TRUE(dot >= 0 && dot < dotCount) << "figure entry " << i;
            EXPECT_EQ(points[i], level.dots[dot]) << "figure entry " << i;
        }
        for (stage::Vec2 p : level.dots) {
            EXPECT_TRUE(p.x >= 80 && p.x <= 725 && p.y >= 100 && p.y <= 820) << p.x << "," << p.y;
        }

        // A trail: no line of zero length, none traced twice, every dot used.
        std::set<Line> lines;
        std::map<int, std::set<int>> neighbours;
        for (std::size_t i = 1; i < level.figure.size(); ++i) {
            int a = level.figure[i - 1];
            int b = level.figure[i];
            EXPECT_NE(a, b) << "figure entry " << i;
            EXPECT_TRUE(lines.insert(lineBetween(a, b)).second) << "line " << a << "-" << b << " repeated";
            neighbours[a].insert(b);
            neighbours[b].insert(a);
        }
        EXPECT_EQ(static_cast<int>(neighbours.size()), dotCount) << "a dot is on no line";

        // Dots sit at distinct places and no guide line runs through a dot it does not end at.
        for (int i = 0; i < dotCount; ++i) {
            for (int j = i + 1; j < dotCount; ++j) {
                EXPECT_NE(level.dots[i], level.dots[j]) << "dots " << i << " and " << j;
            }
            for (const Line& line : lines) {
                EXPECT_FALSE(liesInside(level.dots[i], level.dots[line.first], level.dots[line.second]))
                    << "dot " << i << " on line " << line.first << "-" << line.second;
            }
        }

        // The connection lists hold exactly the lines, under both ends, never the dot itself.
        auto connections = dotConnections(level);
        for (int dot = 0; dot < kMaxLevelDots; ++dot) {
            std::vector<int> expectedList(neighbours[dot].begin(), neighbours[dot].end());
            EXPECT_EQ(connections[dot], expectedList) << "dot " << dot;
        }

        // One stroke exists only if the odd dots are the figure's two ends, or there are none and
        // the figure is closed.
        std::vector<int> odd;
        for (const auto& [dot, joined] : neighbours) {
            if (joined.size() % 2 == 1) {
                odd.push_back(dot);
            }
        }
        int first = level.figure.front();
        int last = level.figure.back();
        if (expected.level == 3 || expected.level == 4) {
            EXPECT_TRUE(odd.empty());
            EXPECT_EQ(first, last);
        } else {
            EXPECT_EQ(odd, (std::vector<int>{std::min(first, last), std::max(first, last)}));
        }
    }
}

TEST(LevelCatalogue, KnownLevels) {
    const PuzzleLevel& level1 = puzzleLevel(1);
    const std::vector<stage::Vec2> figure1 = {{221, 370}, {221, 570}, {387, 759}, {521, 570},
                                              {521, 370}, {221, 370}, {521, 570}, {221, 570}};
    EXPECT_EQ(figurePoints(level1), figure1);
    auto connections1 = dotConnections(level1);
    EXPECT_EQ(connections1[0], (std::vector<int>{1, 4}));
    EXPECT_EQ(connections1[1], (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(connections1[2], (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(connections1[3], (std::vector<int>{2, 4}));
    EXPECT_EQ(connections1[4], (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(connections1[5].empty());

    // The five-pointed star.
    const PuzzleLevel& level4 = puzzleLevel(4);
    EXPECT_EQ(std::vector<int>(level4.figure.begin(), level4.figure.end()),
              (std::vector<int>{1, 2, 3, 0, 4, 1}));

    // Dot 3 ends the figure and is a corner between dots 2 and 4.
    const PuzzleLevel& level6 = puzzleLevel(6);
    EXPECT_EQ(level6.dots[3], stage::Vec2(660, 820));
    EXPECT_EQ(dotConnections(level6)[3], (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(level6.figure.back(), 3);

    const PuzzleLevel& level17 = puzzleLevel(17);
    EXPECT_EQ(level17.dots[0], stage::Vec2(380, 200));
    auto connections17 = dotConnections(level17);
    EXPECT_EQ(connections17[0], (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(connections17[5].size(), 3u);
    for (int dot = 1; dot <= 4; ++dot) {
        EXPECT_EQ(connections17[dot].size() % 2, 0u) << "dot " << dot;
    }
}

TEST(LevelCatalogue, NumbersOutsideTheCatalogueGiveAnEmptyLevel) {
    for (int number : {0, -1, 21, 1000}) {
        const PuzzleLevel& level = puzzleLevel(number);
        EXPECT_TRUE(level.dots.empty()) << number;
        EXPECT_TRUE(level.figure.empty()) << number;
        EXPECT_TRUE(figurePoints(level).empty()) << number;
        for (const auto& list : dotConnections(level)) {
            EXPECT_TRUE(list.empty()) << number;
        }
    }
}

} // namespace
