#include "engine/scene/draw_node.h"

#include "engine/render/gpu_fixture.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

using testing::GpuTest;

class DrawNodeGpuTest : public GpuTest {};

TEST_F(DrawNodeGpuTest, SegmentEndsAreRoundAndEdgesSmooth) {
    Node* root = Node::create();
    DrawNode* node = DrawNode::create();
    // The axis lies off the pixel grid, so the rim shows in the row it crosses.
    node->drawSegment({40, 64.25f}, {90, 64.25f}, 10.0f, {1, 1, 1, 1});
    root->addChild(node);
    drawFrame(root);

    // Inside the round end, past the segment's end point.
    EXPECT_EQ(pixel(32, 64).r, 255);
    EXPECT_EQ(pixel(97, 66).r, 255);
    // Where a square end would reach: 12.7 units from the end point, well outside a round one.
    EXPECT_EQ(pixel(31, 73).r, 0);
    EXPECT_EQ(pixel(99, 55).r, 0);
    // Beside the body: inside, then a soft edge at the radius, then nothing.
    EXPECT_EQ(pixel(65, 71).r, 255);
    const int edge = pixel(65, 74).r; // pixel centre 10.25 units from the axis
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 128);
    EXPECT_EQ(pixel(65, 76).r, 0);
    // Along the slanted rim of a cap, a ring of part-covered pixels.
    const int soft = countPixels([](Color4B c) { return c.r > 0 && c.r < 255; });
    EXPECT_GT(soft, 60);

    // About the area of the capsule: 2 r L + pi r^2.
    const int lit = countPixels([](Color4B c) { return c.r > 127; });
    EXPECT_NEAR(lit, 2 * 10 * 50 + 314, 40);
}

TEST_F(DrawNodeGpuTest, ColourIsTheStraightColourGiven) {
    Node* root = Node::create();
    DrawNode* node = DrawNode::create();
    node->drawSegment({20, 20}, {100, 20}, 6.0f, {0.0f, 0.0f, 1.0f, 1.0f});
    node->drawSegment({20, 60}, {100, 60}, 6.0f, {1.0f, 1.0f, 0.0f, 0.5f});
    root->addChild(node);
    drawFrame(root);
    EXPECT_TRUE(near(pixel(60, 20), {0, 0, 255, 255})) << pixel(60, 20);
    EXPECT_TRUE(near(pixel(60, 60), {128, 128, 0, 255})) << pixel(60, 60);
    EXPECT_EQ(renderer().drawCallsThisFrame(), 1);
}

} // namespace
} // namespace stage
