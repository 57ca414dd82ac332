#include "minigames/didiv_urez_rules.h"

#include <array>

namespace {

constexpr std::array<int, 3> kTurnAngles = {180, 90, 60};

struct FallStep {
    int fromScore;
    float seconds;
};
// Highest step first.
constexpr std::array<FallStep, 7> kFallSteps = {{
    {50, 1.1f},
    {40, 1.2f},
    {30, 1.3f},
    {20, 1.4f},
    {15, 1.8f},
    {10, 2.2f},
    {0, 2.7f},
}};

constexpr std::array<int, 5> kSpeedUpScores = {10, 15, 20, 30, 40};

// The green and the magenta are darker than their first shades, so that neither matches the yellow,
// the cyan or the blue in lightness when the player does not see red, green or blue.
constexpr std::array<stage::Color3B, 6> kColours = {{
    {255, 252, 0},
    {0, 78, 255},
    {0, 153, 54},
    {230, 0, 216},
    {0, 255, 252},
    {255, 0, 42},
}};

} // namespace

int wheelColourCount(int difficulty) {
    return difficulty >= 1 && difficulty <= 3 ? 2 * difficulty : 0;
}

int wheelTurnAngle(int difficulty) {
    return difficulty >= 1 && difficulty <= 3 ? kTurnAngles[static_cast<std::size_t>(difficulty - 1)] : 0;
}

// Tags wrap within 1..colours: with 4 colours, tag 1 becomes 4 and tag 3 becomes 2.
int tagAfterLeftTurn(int tag, int colours) {
    return tag == 1 ? colours : tag - 1;
}

int tagAfterRightTurn(int tag, int colours) {
    return tag == colours ? 1 : tag + 1;
}

bool isCatch(int wheelTag, int ballColour) {
    return wheelTag == ballColour;
}

float fallSeconds(int score) {
    // The first row reached wins, so the table must stay in descending order: 17 passes over 50,
    // 40, 30 and 20, then takes 1.8 s from row 15.
    for (const FallStep& step : kFallSteps)
        if (score >= step.fromScore)
            return step.seconds;
    return kFallSteps.back().seconds;
}

bool announcesSpeedUp(int score) {
    for (int s : kSpeedUpScores)
        if (s == score)
            return true;
    return false;
}

stage::Color3B ballColour(int colour) {
    if (colour < 1 || colour > static_cast<int>(kColours.size()))
        return {255, 255, 255};
    return kColours[static_cast<std::size_t>(colour - 1)];
}
