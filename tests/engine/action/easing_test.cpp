/*
 * Checks the easing curves as plain functions first, then as wrappers around a MoveTo on a real
 * node. The table test samples a curve at both ends and at one known point. The node tests run a
 * tween in steps long enough to land on a chosen fraction of its time, and compare the position
 * with 100 times the curve's value there.
 */
#include "engine/action/easing.h"

#include "engine/action/ease.h"
#include "engine/action/move_to.h"
#include "engine/scene/frame_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace stage {
namespace {

struct CurveCase {
    const char* name;
    // One float in, one float out: curves with a rate or period are wrapped in a lambda that fixes
    // it.
    std::function<float(float)> curve;
    float t;
    float expected;
};

TEST(EasingTest, CurvesStartAtZeroEndAtOneAndPassKnownPoints) {
    // Rate 2 squares the time: in gives 0.5 x 0.5 = 0.25, out takes the root, so 0.25 gives 0.5,
    // and in-out gives 0.5 x (2 x 0.25)^2 = 0.125 in its early half. Elastic in at 0.5 is -2^-5 x
    // 0.5 = -0.015625, and elastic out mirrors it around 1.
    const CurveCase cases[] = {
        {"in, rate 2", [](float t) { return easing::in(t, 2); }, 0.5f, 0.25f},
        {"out, rate 2", [](float t) { return easing::out(t, 2); }, 0.25f, 0.5f},
        {"in-out, rate 2", [](float t) { return easing::inOut(t, 2); }, 0.25f, 0.125f},
        {"in-out, rate 2, late", [](float t) { return easing::inOut(t, 2); }, 0.75f, 0.875f},
        {"sine in-out", easing::sineInOut, 0.25f, 0.1464466f},
        // Back curves dip below 0 (in) or overshoot 1 (out) by the standard 1.70158.
        {"back in", easing::backIn, 0.5f, -0.0876975f},
        {"back out", easing::backOut, 0.5f, 1.0876975f},
        {"back in-out", easing::backInOut, 0.5f, 0.5f},
        {"back in-out, early", easing::backInOut, 0.25f, -0.0996818f},
        {"bounce out, first landing", easing::bounceOut, 1.0f / 2.75f, 1.0f},
        {"bounce out, mid", easing::bounceOut, 0.5f, 0.765625f},
        {"elastic in", [](float t) { return easing::elasticIn(t, 0.3f); }, 0.5f, -0.015625f},
        {"elastic out", [](float t) { return easing::elasticOut(t, 0.3f); }, 0.5f, 1.015625f},
        {"elastic in-out", [](float t) { return easing::elasticInOut(t, 0.3f); }, 0.25f, -0.0078125f},
        {"elastic in-out, late", [](float t) { return easing::elasticInOut(t, 0.3f); }, 0.75f, 1.0078125f},
        {"elastic out, period 1", [](float t) { return easing::elasticOut(t, 1.0f); }, 0.25f, 1.0f},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The ends must hold to 1e-6: a tween whose curve misses 1 would stop beside its target.
        EXPECT_NEAR(c.curve(0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(c.curve(1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(c.curve(c.t), c.expected, 1e-5f);
    }
}

class EaseTest : public test::FrameTest {};

TEST_F(EaseTest, EasedTweenFollowsTheCurveAndKeepsItsDuration) {
    Node* node = addNode();
    Ease* eased = Ease::backOut(MoveTo::create(2.0f, {100, 0}));
    EXPECT_FLOAT_EQ(eased->getDuration(), 2.0f);
    node->runAction(eased);
    frames(1, 1.0f);
    // Halfway, the back curve is already past the end: 100 x 1.0876975 is about 108.77.
    EXPECT_NEAR(node->getPositionX(), 100 * easing::backOut(0.5f), 1e-3f);
    frames(1, 1.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(EaseTest, ElasticPeriodDefaultsToPointThree) {
    Node* a = addNode();
    Node* b = addNode();
    a->runAction(Ease::elasticInOut(MoveTo::create(1.0f, {100, 0})));
    b->runAction(Ease::elasticInOut(MoveTo::create(1.0f, {100, 0}), 0.3f));
    // One step to 0.75 of the time, where the curve stands a little past the target.
    frames(1, 0.75f);
    EXPECT_FLOAT_EQ(a->getPositionX(), b->getPositionX());
    EXPECT_NEAR(a->getPositionX(), 100 * 1.0078125f, 1e-3f);
}

} // namespace
} // namespace stage
