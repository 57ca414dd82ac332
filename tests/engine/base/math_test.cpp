/*
 * Checks the edge rules of rectangles and the order in which affine transforms combine. Rectangles
 * are given as origin and size, y points up, and a positive angle turns clockwise, so the expected
 * numbers can be worked out by hand.
 */
#include "engine/base/math.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

TEST(RectTest, EdgesAndCornersCountAsInside) {
    const Rect box{10, 20, 30, 40};
    struct Case {
        Vec2 point;
        bool inside;
    };
    // The box reaches from x 10 to 40 and from y 20 to 60. The far corner (40, 60) therefore
    // counts as inside, while 40.01 is already out.
    const Case cases[] = {
        {{10, 20}, true},      {{40, 60}, true},      {{10, 60}, true},
        {{25, 20}, true},      {{25, 40}, true},      {{9.99f, 30}, false},
        {{40.01f, 30}, false}, {{25, 19.99f}, false}, {{25, 60.01f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(box.contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
}

TEST(RectTest, TouchingRectsIntersectAndSeparateOnesDoNot) {
    const Rect box{0, 0, 10, 10};
    struct Case {
        Rect other;
        bool hits;
    };
    const Case cases[] = {
        {{5, 5, 10, 10}, true},     // overlapping
        {{2, 2, 1, 1}, true},       // inside
        {{-5, -5, 20, 20}, true},   // around
        {{10, 0, 5, 5}, true},      // sharing the right edge
        {{10, 10, 5, 5}, true},     // sharing one corner
        {{0, -5, 10, 5}, true},     // sharing the bottom edge
        {{10.01f, 0, 5, 5}, false}, // just right of it
        {{0, 10.01f, 5, 5}, false}, // just above it
        {{-6, 0, 5, 5}, false},     // left of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.other.origin.x << ", " << c.other.origin.y);
        EXPECT_EQ(box.intersects(c.other), c.hits);
        // The answer must not depend on which rectangle is asked, so each case runs both ways.
        EXPECT_EQ(c.other.intersects(box), c.hits);
    }
}

TEST(AffineTransformTest, ComposesRightToLeftAndInvertsBack) {
    // Scale, then a clockwise quarter turn, then a move.
    const AffineTransform t = AffineTransform::translation(100, 50) * AffineTransform::rotation(90) *
                              AffineTransform::scaling(2, 3);
    const Vec2 p = t.apply({1, 1});
    // (1, 1) -> (2, 3) -> clockwise (3, -2) -> (103, 48).
    EXPECT_NEAR(p.x, 103, 1e-4f);
    EXPECT_NEAR(p.y, 48, 1e-4f);
    const Vec2 back = t.inverse().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-4f);
    EXPECT_NEAR(back.y, 1, 1e-4f);
}

TEST(AffineTransformTest, RectMapsToTheAxisAlignedBoxAroundItsCorners) {
    const Rect r{0, 0, 10, 20};
    // A clockwise quarter turn sends (x, y) to (y, -x). The corner (10, 20) lands on (20, -10),
    // which gives a box from 0 to 20 across and from -10 to 0 up.
    const Rect turned = AffineTransform::rotation(90).applyToRect(r);
    EXPECT_NEAR(turned.minX(), 0, 1e-4f);
    EXPECT_NEAR(turned.maxX(), 20, 1e-4f);
    EXPECT_NEAR(turned.minY(), -10, 1e-4f);
    EXPECT_NEAR(turned.maxY(), 0, 1e-4f);
    // A mirror keeps a positive size.
    const Rect mirrored = AffineTransform::scaling(-1, 1).applyToRect(r);
    // The x range 0 to 10 becomes -10 to 0, so the origin moves to -10 and the width stays 10.
    EXPECT_EQ(mirrored, Rect(-10, 0, 10, 20));
}

} // namespace
} // namespace stage
