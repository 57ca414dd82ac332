/*
 * Plays tweens on fresh nodes and compares the visible state of the node with expected values at a
 * quarter, at half and at the end. The table test takes a factory and four states from each row,
 * so an action that touches a property it should leave alone fails as well. Reading goes through
 * stateOf and comparison through expectState. The tests below the table cover what it leaves out:
 * other starting values, two moves on one node at once, and a tween of no length.
 */
#include "engine/action/interval_action.h"

#include "engine/action/delay_time.h"
#include "engine/action/fade_in.h"
#include "engine/action/fade_out.h"
#include "engine/action/fade_to.h"
#include "engine/action/jump_by.h"
#include "engine/action/jump_to.h"
#include "engine/action/move_by.h"
#include "engine/action/move_to.h"
#include "engine/action/rotate_by.h"
#include "engine/action/rotate_to.h"
#include "engine/action/scale_by.h"
#include "engine/action/scale_to.h"
#include "engine/action/tint_to.h"
#include "engine/scene/frame_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace stage {
namespace {

// What a test looks at: position, rotation, scale x/y, opacity and tint together.
struct State {
    Vec2 position;
    float rotation;
    float scaleX, scaleY;
    int opacity;
    Color3B color;
};

// The braces fill State in field order, so a new field has to go into both places at the same
// spot.
State stateOf(const Node* n) {
    return {n->getPosition(), n->getRotation(), n->getScaleX(),
            n->getScaleY(),   n->getOpacity(),  n->getColor()};
}

void expectState(const State& actual, const State& expected) {
    // Positions and angles allow 0.001 and scales 0.0001 for float rounding; opacity and colour
    // are whole numbers and must match exactly.
    EXPECT_NEAR(actual.position.x, expected.position.x, 1e-3f);
    EXPECT_NEAR(actual.position.y, expected.position.y, 1e-3f);
    // Degrees are compared as they stand, not modulo 360: the turn from 0 to 270 has to read 337.5
    // and 315 on its way, not -22.5 and -45.
    EXPECT_NEAR(actual.rotation, expected.rotation, 1e-3f);
    EXPECT_NEAR(actual.scaleX, expected.scaleX, 1e-4f);
    EXPECT_NEAR(actual.scaleY, expected.scaleY, 1e-4f);
    EXPECT_EQ(actual.opacity, expected.opacity);
    EXPECT_EQ(actual.color, expected.color);
}

struct TweenCase {
    std::string name;
    // Called only when the loop reaches the row, so no action exists while the table is being
    // built.
    std::function<Action*()> make;
    // Half comes before quarter here, although the loop reaches the quarter first; a row filled in
    // time order would fail.
    State start, half, quarter, end;
};

const Color3B kWhite = Color3B::white();

class TweenTest : public test::FrameTest {};

TEST_F(TweenTest, EveryTweenPassesItsMidpointsAndLandsOnItsEnd) {
    // All run 1 s from position (100, 100), rotation 0 (350 for the wrap-around case), scale 1,
    // opacity 255 (100 for fade in), white.
    const State base{{100, 100}, 0, 1, 1, 255, kWhite};
    // Takes the state by value, so base stays as it is and a row names only what its action
    // changes.
    auto with = [](State s, auto change) {
        change(s);
        return s;
    };
    const TweenCase cases[] = {
        {"delay", [] { return DelayTime::create(1); }, base, base, base, base},
        {"move to",
         [] {
             return MoveTo::create(1, {300, 0});
         },
         base,
         with(base,
              [](State& s) {
                  s.position = {200, 50};
              }),
         with(base,
              [](State& s) {
                  s.position = {150, 75};
              }),
         with(base,
              [](State& s) {
                  s.position = {300, 0};
              })},
        {"move by",
         [] {
             return MoveBy::create(1, {-40, 80});
         },
         base,
         with(base,
              [](State& s) {
                  s.position = {80, 140};
              }),
         with(base,
              [](State& s) {
                  s.position = {90, 120};
              }),
         with(base,
              [](State& s) {
                  s.position = {60, 180};
              })},
        // One jump peaks at its height halfway; the base line still moves on.
        {"jump by, one jump",
         [] {
             return JumpBy::create(1, {100, 0}, 50, 1);
         },
         base,
         with(base,
              [](State& s) {
                  s.position = {150, 150};
              }),
         with(base,
              [](State& s) {
                  // A quarter in, the arc is 4 x 50 x 0.25 x 0.75 = 37.5 above the base line,
                  // which is still at y 100.
                  s.position = {125, 137.5f};
              }),
         with(base,
              [](State& s) {
                  s.position = {200, 100};
              })},
        // Two jumps: a peak at a quarter, back on the line halfway.
        {"jump to, two jumps",
         [] {
             return JumpTo::create(1, {100, 300}, 20, 2);
         },
         base,
         with(base,
              [](State& s) {
                  s.position = {100, 200};
              }),
         with(base,
              [](State& s) {
                  // The base line has climbed from 100 to 150 and the first jump is at its top, 20
                  // higher.
                  s.position = {100, 170};
              }),
         with(base,
              [](State& s) {
                  s.position = {100, 300};
              })},
        {"rotate by -360 turns counter-clockwise", [] { return RotateBy::create(1, -360); }, base,
         with(base, [](State& s) { s.rotation = -180; }), with(base, [](State& s) { s.rotation = -90; }),
         with(base, [](State& s) { s.rotation = -360; })},
        {"rotate to the short way", [] { return RotateTo::create(1, 270); }, base,
         with(base, [](State& s) { s.rotation = 270 + 45; }),
         with(base, [](State& s) { s.rotation = 270 + 67.5f; }),
         with(base, [](State& s) { s.rotation = 270; })},
        {"scale to uniform", [] { return ScaleTo::create(1, 3); }, base,
         with(base, [](State& s) { s.scaleX = s.scaleY = 2; }),
         with(base, [](State& s) { s.scaleX = s.scaleY = 1.5f; }),
         with(base, [](State& s) { s.scaleX = s.scaleY = 3; })},
        {"scale to x and y", [] { return ScaleTo::create(1, -1, 0.5f); }, base,
         with(base, [](State& s) { s.scaleX = 0, s.scaleY = 0.75f; }),
         with(base, [](State& s) { s.scaleX = 0.5f, s.scaleY = 0.875f; }),
         with(base, [](State& s) { s.scaleX = -1, s.scaleY = 0.5f; })},
        {"scale by", [] { return ScaleBy::create(1, 5, 0); }, base,
         with(base, [](State& s) { s.scaleX = 3, s.scaleY = 0.5f; }),
         with(base, [](State& s) { s.scaleX = 2, s.scaleY = 0.75f; }),
         with(base, [](State& s) { s.scaleX = 5, s.scaleY = 0; })},
        {"fade to", [] { return FadeTo::create(1, 55); }, base, with(base, [](State& s) { s.opacity = 155; }),
         with(base, [](State& s) { s.opacity = 205; }), with(base, [](State& s) { s.opacity = 55; })},
        {"fade out", [] { return FadeOut::create(1); }, base, with(base, [](State& s) { s.opacity = 128; }),
         with(base, [](State& s) { s.opacity = 191; }), with(base, [](State& s) { s.opacity = 0; })},
        {"tint to", [] { return TintTo::create(1, 55, 255, 0); }, base,
         with(base,
              [](State& s) {
                  // Blue goes from 255 to 0 and stands at 127.5 here, rounded to 128; a quarter
                  // in, 191.25 gives 191. Fade out passes through the same two values.
                  s.color = {155, 255, 128};
              }),
         with(base,
              [](State& s) {
                  s.color = {205, 255, 191};
              }),
         with(base,
              [](State& s) {
                  s.color = {55, 255, 0};
              })},
    };
    for (const TweenCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        // Only the position of the start state is applied; the other values of base have to match
        // those of a new node.
        node->setPosition(c.start.position);
        Action* action = node->runAction(c.make());
        EXPECT_FLOAT_EQ(action->getDuration(), 1.0f);
        // 0.25, 0.25 and 0.5 add up to exactly 1 in binary, so the last step ends the tween
        // without a remainder.
        frames(1, 0.25f);
        expectState(stateOf(node), c.quarter);
        frames(1, 0.25f);
        expectState(stateOf(node), c.half);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        frames(1, 0.5f);
        expectState(stateOf(node), c.end);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "removed in the frame it ends";
        node->removeFromParent();
    }
}

TEST_F(TweenTest, FadeInAndWrappingRotateStartFromTheNodesValues) {
    Node* node = addNode();
    node->setOpacity(100);
    node->setRotation(350);
    node->runAction(FadeIn::create(1));
    node->runAction(RotateTo::create(1, 10));
    frames(1, 0.5f);
    // 100 to 255 is 177.5 halfway, rounded up.
    EXPECT_EQ(node->getOpacity(), 178);
    // 350 to 10 goes through 360, not back through 180.
    EXPECT_NEAR(std::fmod(node->getRotation() + 720, 360), 0, 1e-3f);
    frames(1, 0.5f);
    EXPECT_EQ(node->getOpacity(), 255);
    // The node ends on the angle that was asked for, 10, and not on 370.
    EXPECT_FLOAT_EQ(node->getRotation(), 10);
}

TEST_F(TweenTest, RelativeMovesAddUpWithOtherMoves) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1, {100, 0}));
    // A jump with no offset only goes up and comes back, so y belongs to it and x to the move.
    node->runAction(JumpBy::create(1, {0, 0}, 50, 1));
    frames(1, 0.5f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3f);
    // The game moving the node meanwhile shifts the rest of the path.
    node->setPositionY(node->getPositionY() + 10);
    // The jump comes down by the 50 it had climbed, from 60 to 10, so the added 10 stays. This
    // works only if the actions apply changes to the current position instead of setting absolute
    // places.
    frames(1, 0.5f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3f);
}

TEST_F(TweenTest, ZeroDurationTweenEndsInItsFirstStep) {
    Node* node = addNode();
    // With no length there is no fraction of time to compute; the step has to set the end at once.
    node->runAction(MoveTo::create(0, {5, 6}));
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace
} // namespace stage
