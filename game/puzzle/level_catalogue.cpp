/*
 * Holds the level data as compile-time tables and derives positions and neighbour lists from a
 * level. Each level is a pair of arrays, the dots and a walk through their indices; kLevels joins
 * the pairs as spans, so nothing is copied until figurePoints() or dotConnections() builds a fresh
 * container. Neither checks an index, so each number in a figure must be below the size of its own
 * dots array. The largest levels have 13 dots, well within kMaxLevelDots.
 */
#include "puzzle/level_catalogue.h"

#include <algorithm>
#include <iterator>

namespace {

// Level 1
constexpr stage::Vec2 kDots1[] = {{387, 759}, {221, 570}, {221, 370}, {521, 370}, {521, 570}};
// Eight entries make seven lines: 2-1, 1-0, 0-4, 4-3, 3-2, 2-4 and 4-1. Dots 1 and 2 have three
// lines each and the others an even number, so a single stroke must start at one of these two and
// end at the other.
constexpr int kFigure1[] = {2, 1, 0, 4, 3, 2, 4, 1};

// Level 2
constexpr stage::Vec2 kDots2[] = {{181, 700}, {181, 370}, {381, 525}, {581, 370}, {581, 700}};
constexpr int kFigure2[] = {1, 0, 2, 3, 1, 2, 4, 3};

// Level 3
constexpr stage::Vec2 kDots3[] = {{380, 800}, {80, 570}, {680, 570}, {230, 170}, {530, 170}};
// Ends on the dot it started from, so every dot has an even number of lines and the figure can be
// traced from any of them.
constexpr int kFigure3[] = {1, 2, 0, 3, 4, 0, 1};

// Level 4
constexpr stage::Vec2 kDots4[] = {{380, 800}, {130, 570}, {680, 570}, {230, 170}, {530, 170}};
constexpr int kFigure4[] = {1, 2, 3, 0, 4, 1};

// Level 5
constexpr stage::Vec2 kDots5[] = {{387, 759}, {221, 570}, {521, 570}, {221, 370}, {521, 370}};
// The five positions are those of level 1 under other numbers, so the two figures' indices are not
// interchangeable. The extra line here is the second diagonal, 1-4.
constexpr int kFigure5[] = {3, 1, 0, 2, 1, 4, 2, 3, 4};

// Level 6
constexpr stage::Vec2 kDots6[] = {{80, 300},  {80, 670},  {190, 820}, {660, 820},
                                  {550, 670}, {550, 300}, {660, 450}};
constexpr int kFigure6[] = {0, 1, 5, 0, 4, 1, 2, 3, 4, 5, 6, 3};

// Level 7
constexpr stage::Vec2 kDots7[] = {{290, 150}, {424, 412}, {558, 676}, {310, 676},
                                  {140, 412}, {538, 150}, {624, 412}};
constexpr int kFigure7[] = {0, 1, 2, 3, 4, 0, 5, 4, 1, 6, 5, 1, 3, 6, 2};

// Level 8
constexpr stage::Vec2 kDots8[] = {{484, 150}, {634, 381}, {484, 612}, {250, 612},
                                  {100, 381}, {250, 150}, {400, 381}};
constexpr int kFigure8[] = {0, 1, 2, 3, 4, 5, 3, 6, 5, 0, 2};

// Level 9
constexpr stage::Vec2 kDots9[] = {{384, 150}, {200, 150}, {300, 512}, {350, 712},
                                  {434, 512}, {544, 150}, {355, 380}};
constexpr int kFigure9[] = {0, 1, 2, 3, 4, 5, 0, 6, 2, 4, 6};

// Level 10
constexpr stage::Vec2 kDots10[] = {{400, 150}, {200, 150}, {200, 600}, {400, 600}, {400, 550},
                                   {300, 350}, {400, 200}, {500, 350}, {600, 150}, {600, 600}};
constexpr int kFigure10[] = {0, 1, 2, 3, 4, 5, 6, 7, 4, 6, 0, 8, 9, 3};

// Level 11
constexpr stage::Vec2 kDots11[] = {{130, 450}, {280, 600}, {375, 750}, {480, 600}, {480, 450},
                                   {480, 300}, {280, 300}, {280, 450}, {630, 450}, {378, 196}};
constexpr int kFigure11[] = {0, 1, 2, 3, 4, 5, 6, 7, 1, 3, 8, 4, 7, 0, 6, 9, 5, 8};

// Level 12
constexpr stage::Vec2 kDots12[] = {{550, 600}, {375, 450}, {200, 300}, {100, 450}, {200, 600},
                                   {375, 750}, {650, 450}, {550, 300}, {375, 150}};
constexpr int kFigure12[] = {0, 1, 2, 3, 4, 5, 0, 6, 7, 8, 2, 4, 0, 7, 1, 4};

// Level 13
constexpr stage::Vec2 kDots13[] = {{300, 300}, {300, 400}, {200, 400}, {200, 800}, {400, 400}, {600, 800},
                                   {600, 400}, {500, 400}, {500, 300}, {500, 200}, {300, 200}};
constexpr int kFigure13[] = {0, 1, 2, 3, 4, 5, 6, 7, 4, 1, 8, 9, 10, 0, 7, 8};

// Level 14
constexpr stage::Vec2 kDots14[] = {{200, 600}, {100, 600}, {150, 750}, {500, 600}, {575, 750},
                                   {725, 675}, {650, 600}, {550, 300}, {450, 250}, {575, 250},
                                   {250, 300}, {125, 150}, {250, 150}};
// The longest walk of the table: 19 entries for 18 lines.
constexpr int kFigure14[] = {0, 1, 2, 0, 3, 4, 5, 3, 6, 7, 8, 9, 7, 10, 11, 12, 10, 0, 7};

// Level 15
constexpr stage::Vec2 kDots15[] = {{500, 700}, {250, 700}, {200, 500}, {250, 200},
                                   {400, 350}, {550, 200}, {400, 500}, {550, 500}};
constexpr int kFigure15[] = {0, 1, 2, 3, 4, 5, 3, 6, 5, 7, 0, 2, 6, 7, 1};

// Level 16
constexpr stage::Vec2 kDots16[] = {{190, 200}, {424, 450}, {290, 450}, {590, 650}, {490, 650},
                                   {365, 550}, {290, 650}, {215, 650}, {140, 550}, {140, 300},
                                   {365, 100}, {640, 300}, {640, 550}};
constexpr int kFigure16[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 11, 12, 3};

// Level 17
constexpr stage::Vec2 kDots17[] = {{380, 200}, {592, 750}, {592, 350}, {192, 750}, {192, 350}, {380, 600}};
constexpr int kFigure17[] = {0, 1, 2, 0, 3, 4, 0, 5, 1, 3, 5};

// Level 18
constexpr stage::Vec2 kDots18[] = {{180, 200}, {580, 400}, {180, 400}, {580, 600}, {580, 200}, {180, 600}};
constexpr int kFigure18[] = {0, 1, 2, 3, 1, 4, 0, 2, 5, 3};

// Level 19
constexpr stage::Vec2 kDots19[] = {{400, 200}, {400, 700}, {600, 600}, {200, 600}, {600, 400}, {200, 400}};
constexpr int kFigure19[] = {0, 1, 2, 0, 3, 2, 4, 5, 3, 1};

// Level 20
constexpr stage::Vec2 kDots20[] = {{384, 200}, {384, 600}, {200, 350}, {550, 350}};
constexpr int kFigure20[] = {0, 1, 2, 0, 3, 1};

// Row order is level order: level n is at index n - 1.
constexpr PuzzleLevel kLevels[] = {
    {kDots1, kFigure1},   {kDots2, kFigure2},   {kDots3, kFigure3},   {kDots4, kFigure4},
    {kDots5, kFigure5},   {kDots6, kFigure6},   {kDots7, kFigure7},   {kDots8, kFigure8},
    {kDots9, kFigure9},   {kDots10, kFigure10}, {kDots11, kFigure11}, {kDots12, kFigure12},
    {kDots13, kFigure13}, {kDots14, kFigure14}, {kDots15, kFigure15}, {kDots16, kFigure16},
    {kDots17, kFigure17}, {kDots18, kFigure18}, {kDots19, kFigure19}, {kDots20, kFigure20}};

// puzzleLevel() checks against kPuzzleLevelCount, not the table's size, so a mismatch would let it
// read past the end or leave a level unreachable.
static_assert(std::size(kLevels) == kPuzzleLevelCount);

// Handed out by reference, so it has to live as long as the program.
constexpr PuzzleLevel kNoLevel{};

} // namespace

const PuzzleLevel& puzzleLevel(int level) {
    if (level < 1 || level > kPuzzleLevelCount) {
        return kNoLevel;
    }
    return kLevels[level - 1];
}

// Gives one point per visit, not per dot: level 20 has four dots but yields six points, with dots
// 0 and 1 in twice.
std::vector<stage::Vec2> figurePoints(const PuzzleLevel& level) {
    std::vector<stage::Vec2> points;
    points.reserve(level.figure.size());
    for (int dot : level.figure) {
        points.push_back(level.dots[dot]);
    }
    return points;
}

std::array<std::vector<int>, kMaxLevelDots> dotConnections(const PuzzleLevel& level) {
    std::array<std::vector<int>, kMaxLevelDots> connections;
    // Starts at 1 because each step looks back one entry; an empty figure leaves all the lists
    // empty.
    for (std::size_t i = 1; i < level.figure.size(); ++i) {
        int a = level.figure[i - 1];
        int b = level.figure[i];
        // Both ends get the line, as it may be traced either way.
        connections[a].push_back(b);
        connections[b].push_back(a);
    }
    for (auto& list : connections) {
        std::sort(list.begin(), list.end());
    }
    return connections;
}
