/*
 * Checks the triangles a draw node produces, without a GPU, by handing it a renderer that stores
 * the vertices and blend mode. Shapes are added in node space, draw applies the transform, tint
 * and opacity, and the tests then measure the stored vertices. Solid and faded vertices are told
 * apart by their alpha.
 */
#include "engine/scene/draw_node.h"

#include <gtest/gtest.h>

#include <vector>

namespace stage {
namespace {

// Keeps the triangles it is asked to draw.
class TriangleRecorder final : public Renderer {
public:
    void beginFrame(Size, Color4F) override {}
    void endFrame() override {}
    void drawQuad(Texture*, const Vertex (&)[4], BlendFunc) override {}
    void drawTriangles(Texture* texture, const Vertex* v, std::size_t count, BlendFunc b) override {
        textured = textured || texture != nullptr;
        blend = b;
        // Replaces the earlier batch, so after several calls just the last one remains, whereas
        // the textured flag stays set once raised.
        vertices.assign(v, v + count);
    }
    void pushTarget(RenderTarget&, bool, Color4F) override {}
    void popTarget() override {}
    void clearTarget(RenderTarget&, Color4F) override {}
    bool readFrame(int&, int&, std::uint8_t*, std::size_t) override { return false; }
    int drawCallsThisFrame() const override { return 0; }

    std::vector<Vertex> vertices;
    BlendFunc blend;
    bool textured = false;
};

// Projects p onto the line and clamps the result to the segment, so points beyond an end are
// measured from that end point, which is what makes the caps round. The ends must differ, as the
// squared length is a divisor.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp((p - a).dot(ab) / ab.dot(ab), 0.0f, 1.0f);
    return p.distance(a + ab * t);
}

class DrawNodeTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::shared().drain(); }
};

TEST_F(DrawNodeTest, SegmentsAreRoundCapsulesWithASoftRim) {
    DrawNode* node = DrawNode::create();
    const Vec2 a{10, 10}, b{50, 30};
    node->drawSegment(a, b, 5.0f, {1, 1, 1, 1});
    TriangleRecorder r;
    node->draw(r, AffineTransform::identity());
    ASSERT_FALSE(r.vertices.empty());
    EXPECT_EQ(r.vertices.size() % 3, 0u);
    EXPECT_FALSE(r.textured);
    // Both start beyond what the shape can yield, so the first vertex of each kind replaces them.
    float farthestSolid = 0.0f, nearestClear = 100.0f;
    for (const Vertex& v : r.vertices) {
        const float d = distanceToSegment(v.position, a, b);
        if (v.color.a == 255)
            farthestSolid = std::max(farthestSolid, d);
        else
            nearestClear = std::min(nearestClear, d);
    }
    // Solid up to half a unit inside the radius, fading to nothing half a unit outside it, at the ends too.
    EXPECT_NEAR(farthestSolid, 4.5f, 0.01f);
    EXPECT_NEAR(nearestClear, 5.5f, 0.05f);
}

TEST_F(DrawNodeTest, DrawsInSceneSpaceWithOpacityAndTintAndClearsAll) {
    DrawNode* node = DrawNode::create();
    node->drawDot({0, 0}, 3.0f, {1.0f, 0.5f, 0.0f, 1.0f});
    node->setOpacity(128);
    // Tint removes green and blue: green is 0.5 x 0 = 0. Opacity 128 then takes the full red and
    // alpha from 255 to 128.
    node->setColor({255, 0, 255});
    TriangleRecorder r;
    node->draw(r, AffineTransform::translation(100, 200));
    ASSERT_FALSE(r.vertices.empty());
    // The limit is the radius 3, half a unit of soft rim and 0.01 for rounding.
    for (const Vertex& v : r.vertices)
        EXPECT_LE(v.position.distance({100, 200}), 3.51f);
    // The centre of the fan: colour premultiplied by its own alpha, then by tint and opacity.
    EXPECT_EQ(r.vertices[0].color, (Color4B{128, 0, 0, 128}));
    EXPECT_EQ(r.blend, BlendFunc::premultiplied());

    node->clear();
    EXPECT_TRUE(node->isEmpty());
    // A new recorder is needed because the first one would still hold its old vertices if draw
    // made no call.
    TriangleRecorder after;
    node->draw(after, AffineTransform::identity());
    EXPECT_TRUE(after.vertices.empty());
}

TEST_F(DrawNodeTest, NothingIsDrawnForARadiusOfZero) {
    DrawNode* node = DrawNode::create();
    node->drawSegment({0, 0}, {10, 0}, 0.0f, {1, 1, 1, 1});
    node->drawSegment({0, 0}, {10, 0}, -2.0f, {1, 1, 1, 1});
    EXPECT_TRUE(node->isEmpty());
}

} // namespace
} // namespace stage
