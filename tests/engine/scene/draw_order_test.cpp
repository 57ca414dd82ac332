/*
 * Pins down the order in which a node tree is flattened for drawing. Local z decides the order
 * among siblings, with negative children before their parent, and global z then sorts the whole
 * list while ties keep tree order. The tests give nodes integer tags and compare the tag sequence
 * after build. The last test checks the transform stored with each entry instead.
 */
#include "engine/scene/draw_order.h"

#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace stage {
namespace {

std::vector<int> tags(const DrawOrder& order) {
    std::vector<int> out;
    for (const DrawEntry& entry : order)
        out.push_back(entry.node->getTag());
    return out;
}

// Returns a pointer the parent keeps alive, so the caller need not hold a reference.
Node* add(Node* parent, int z, int tag) {
    Node* node = Node::create();
    parent->addChild(node, z, tag);
    return node;
}

TEST(DrawOrderTest, NegativeZChildrenFirstThenNodeThenTheRestInArrivalOrder) {
    RefPtr<Node> root = Node::create();
    root->setTag(0);
    Node* a = add(root.get(), 1, 1);
    add(root.get(), -1, 2);
    add(root.get(), 0, 3);
    add(root.get(), 1, 4);
    add(a, -5, 10);
    add(a, 0, 11);
    DrawOrder order;
    order.build(root.get());
    // The rule applies again inside each subtree: node 1 is drawn between its own children 10 (z
    // -5) and 11 (z 0), and all three come before 4, which shares z 1 but arrived later.
    EXPECT_EQ(tags(order), (std::vector<int>{2, 0, 3, 10, 1, 11, 4}));
}

TEST(DrawOrderTest, GlobalZResortsStablyAcrossTheTree) {
    RefPtr<Node> root = Node::create();
    root->setTag(0);
    Node* a = add(root.get(), 0, 1);
    Node* popup = add(a, 0, 2);
    Node* popupChild = add(popup, 0, 3);
    add(root.get(), 0, 4);
    Node* under = add(root.get(), 0, 5);
    Node* top2 = add(root.get(), 0, 6);
    popup->setGlobalZOrder(10);
    popupChild->setGlobalZOrder(10);
    top2->setGlobalZOrder(10);
    under->setGlobalZOrder(-1);
    DrawOrder order;
    order.build(root.get());
    // Tree order is 0 to 6. Global z -1 pulls 5 to the front, 0, 1 and 4 stay at zero, and 2, 3
    // and 6 follow at 10 in their tree order.
    EXPECT_EQ(tags(order), (std::vector<int>{5, 0, 1, 4, 2, 3, 6}));
}

TEST(DrawOrderTest, ManyDistinctGlobalZValuesStillSortStably) {
    RefPtr<Node> root = Node::create();
    root->setTag(0);
    // Tags 1..24; global z 11, 10, ..., 0, then again 11 ... 0: pairs of equal z keep tree order.
    for (int i = 0; i < 24; ++i)
        add(root.get(), 0, i + 1)->setGlobalZOrder(static_cast<float>(11 - i % 12));
    DrawOrder order;
    order.build(root.get());
    // The root (z 0) leads the z-0 group, as it comes first in the tree.
    std::vector<int> expected{0};
    // Global z equals 11 - i % 12, so value z belongs to i = 11 - z and i = 23 - z, whose tags are
    // 12 - z and 24 - z. For z = 0 these are 12 and 24.
    for (int z = 0; z <= 11; ++z) {
        expected.push_back(12 - z);
        expected.push_back(24 - z);
    }
    EXPECT_EQ(tags(order), expected);
}

TEST(DrawOrderTest, InvisibleNodesAreSkippedWithTheirSubtreesUnlessKept) {
    RefPtr<Node> root = Node::create();
    root->setTag(0);
    Node* hidden = add(root.get(), 0, 1);
    add(hidden, 0, 2);
    add(root.get(), 0, 3);
    hidden->setVisible(false);
    hidden->setGlobalZOrder(5);
    DrawOrder order;
    order.build(root.get());
    EXPECT_EQ(tags(order), (std::vector<int>{0, 3}));
    // Kept, a hidden node takes the place it would be drawn at, global z included.
    order.build(root.get(), DrawOrder::Hidden::Keep);
    // Node 2 stays in the z-0 group although its parent has global z 5, so a child does not
    // inherit the value.
    EXPECT_EQ(tags(order), (std::vector<int>{0, 2, 3, 1}));
    root->setVisible(false);
    order.build(root.get());
    EXPECT_TRUE(order.empty());
}

TEST(DrawOrderTest, EntriesCarryTheNodeToSceneTransform) {
    RefPtr<Scene> scene = Scene::create();
    Layer* layer = Layer::create();
    layer->setScaleY(0.8f);
    scene->addChild(layer);
    Node* node = Node::create();
    node->setPosition(100, 900);
    node->setRotation(45);
    node->setScale(2);
    layer->addChild(node);

    DrawOrder order;
    order.build(scene.get());
    ASSERT_EQ(order.size(), 3u);
    for (const DrawEntry& entry : order) {
        AffineTransform expected = entry.node->nodeToWorldTransform();
        // Comparing an off-origin point brings scale and rotation into the check; the origin alone
        // would show just the translation.
        Vec2 p = entry.toScene.apply({10, 20});
        Vec2 q = expected.apply({10, 20});
        EXPECT_NEAR(p.x, q.x, 1e-3f);
        EXPECT_NEAR(p.y, q.y, 1e-3f);
    }
    // A moved root (a scene sliding in) moves every entry.
    order.build(scene.get(), AffineTransform::translation(-768, 0));
    // Index 2 is the node, after the scene and the layer. Its height is 512 + 0.8 x 388 = 822.4,
    // since the layer squeezes about its centre line.
    Vec2 p = order[2].toScene.apply({0, 0});
    EXPECT_NEAR(p.x, 100 - 768, 1e-3f);
    EXPECT_NEAR(p.y, 512 + 0.8f * (900 - 512), 1e-3f);
}

} // namespace
} // namespace stage
