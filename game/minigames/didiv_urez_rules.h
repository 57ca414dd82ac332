#pragma once

#include "engine/base/math.h"

// Didiv Urez without nodes: the wheel's colours and turns, the ball's fall and the scores that speed
// it up. The wheel's tag is the colour number (1..n) of the segment that faces the ball.

// Colours on the wheel for difficulty 1..3: 2, 4, 6; 0 for any other value.
int wheelColourCount(int difficulty);
// Degrees per tap (360 / colours): 180, 90, 60; 0 for any other difficulty.
int wheelTurnAngle(int difficulty);

// The tag after a tap on the left half (a counter-clockwise turn) or the right half (clockwise).
int tagAfterLeftTurn(int tag, int colours);
int tagAfterRightTurn(int tag, int colours);

// The ball is caught when the segment facing it has its colour.
bool isCatch(int wheelTag, int ballColour);

// Seconds a ball takes to fall once the score is `score` (the first ball has its own 3 s).
float fallSeconds(int score);
// Scores that show "Speed Up" (the speed also changes at 50, unannounced).
bool announcesSpeedUp(int score);

// The tint of colour number 1..6; white for any other number.
stage::Color3B ballColour(int colour);
