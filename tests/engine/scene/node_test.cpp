/*
 * Checks the scene tree's base node: how anchor, scale and rotation combine into transforms, how
 * children are ordered, and how nodes enter, leave and are freed. Transform tests compare with
 * coordinates worked out by hand; one ordering test runs random changes against a simple model.
 * The lifetime tests rely on the autorelease pool: a created node belongs to the pool until a
 * parent or a RefPtr holds it, and a removed one stays usable until the pool drains. Tests on
 * FrameTest have a running scene and step frames, while the others call the node directly.
 */
#include "engine/scene/node.h"

#include "engine/action/move_by.h"
#include "engine/scene/frame_fixture.h"
#include "engine/scene/internal/node_observer.h"
#include "engine/scene/layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace stage {
namespace {

using test::FrameTest;
using test::Probe;

// The tolerance covers float rounding in sines and chained matrices.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-3f);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-3f);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

// One row of the table: how the node is set up, and where it must end up in its parent's space.
// The box is upright even when the node is turned, and the corner tells flips apart that share a
// box.
struct TransformCase {
    const char* name;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Rect box;
    // Where the content's lower-left corner lands in the parent.
    Vec2 lowerLeft;
};

// Quarter turn, traced: from the centre (200, 300) the corner lies at (-50, -25). Clockwise, (x,
// y) becomes (y, -x), so it moves to (-25, 50) and lands on (175, 350). Scaled about the
// upper-right, the node is 200 x 100 and ends at (200, 300), so it starts at (0, 200).
TEST(NodeTransform, BoundingBoxAndCornerFollowAnchorScaleAndRotation) {
    // A 100 x 50 node placed at (200, 300).
    const TransformCase cases[] = {
        {"default anchor is the corner", {0, 0}, 1, 1, 0, {200, 300, 100, 50}, {200, 300}},
        {"centred", {0.5f, 0.5f}, 1, 1, 0, {150, 275, 100, 50}, {150, 275}},
        {"scaled about the upper-right", {1, 1}, 2, 2, 0, {0, 200, 200, 100}, {0, 200}},
        {"flipped horizontally", {0.5f, 0.5f}, -1, 1, 0, {150, 275, 100, 50}, {250, 275}},
        {"flipped both ways", {0.5f, 0.5f}, -1, -1, 0, {150, 275, 100, 50}, {250, 325}},
        {"quarter turn clockwise", {0.5f, 0.5f}, 1, 1, 90, {175, 250, 50, 100}, {175, 350}},
        {"half turn", {0, 0}, 1, 1, 180, {100, 250, 100, 50}, {200, 300}},
        {"squeezed and turned back", {0.5f, 0}, 1, 0.5f, -90, {175, 250, 25, 100}, {200, 250}},
    };
    // A fresh node for each row, so no setting carries over from the one before.
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> node = Node::create();
        node->setContentSize({100, 50});
        node->setPosition(200, 300);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        expectRect(node->getBoundingBox(), c.box);
        expectNear(node->nodeToParentTransform().apply({0, 0}), c.lowerLeft);
        // The anchor always lies on the position.
        expectNear(node->nodeToParentTransform().apply(node->getAnchorPointInPoints()), {200, 300});
    }
}

TEST(NodeTransform, BoundingBoxIgnoresChildren) {
    RefPtr<Node> parent = Node::create();
    parent->setContentSize({10, 10});
    Node* child = Node::create();
    child->setContentSize({500, 500});
    child->setPosition(1000, 1000);
    parent->addChild(child);
    // The child reaches far beyond the parent, yet the box covers the parent's own content alone.
    expectRect(parent->getBoundingBox(), {0, 0, 10, 10});
}

TEST(NodeTransform, SqueezedLayerScalesAboutItsCentre) {
    RefPtr<Scene> scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    // The layer scales about its centre although its position stays (0, 0): y 512 is fixed and
    // other heights move towards it. The top, 1024, lands on 512 + 0.8 * 512 = 921.6, the bottom
    // on 102.4.
    layer->setScaleY(0.8f);
    EXPECT_EQ(layer->getContentSize(), Size(768, 1024));
    EXPECT_EQ(layer->getPosition(), Vec2(0, 0));

    Node* child = Node::create();
    child->setPosition(100, 1024);
    layer->addChild(child);
    expectNear(child->convertToWorldSpace({0, 0}), {100, 512 + 0.8f * 512});
    expectNear(layer->convertToWorldSpace({384, 0}), {384, 512 - 0.8f * 512});
    // A touch at the screen's centre line stays there; one at the top lands above the layer's top.
    expectNear(layer->convertToNodeSpace({50, 512}), {50, 512});
    // The inverse divides by the scale: 512 + 512 / 0.8 = 1152, past the layer's height of 1024.
    expectNear(layer->convertToNodeSpace({50, 1024}), {50, 512 + 512 / 0.8f});
    // The layer's own box is the squeezed area.
    expectRect(layer->getBoundingBox(), {0, 102.4f, 768, 819.2f});
}

TEST(NodeTransform, ScenePlacedByItsCornerEvenWhenMoved) {
    RefPtr<Scene> scene = Scene::create();
    scene->setPosition(768, 0);
    expectNear(scene->convertToWorldSpace({0, 0}), {768, 0});
    scene->setScale(0.5f);
    // (384, 512) is the scene's centre, which the scale leaves in place, so only the move by 768
    // shows.
    expectNear(scene->convertToWorldSpace({384, 512}), {768 + 384, 512});
}

TEST(NodeTransform, WorldAndNodeSpaceRoundTripThroughNestedTransforms) {
    RefPtr<Scene> scene = Scene::create();
    Layer* layer = Layer::create();
    layer->setScaleY(0.8f);
    scene->addChild(layer);
    Node* arm = Node::create();
    arm->setContentSize({40, 200});
    // The arm turns and scales about its bottom centre, which sits at (384, 300) in the layer.
    arm->setAnchorPoint({0.5f, 0});
    arm->setPosition(384, 300);
    arm->setRotation(30);
    // A negative x scale mirrors the arm, so the round trip also covers a transform that reverses
    // orientation.
    arm->setScale(-1.5f, 2);
    layer->addChild(arm);
    Node* hand = Node::create();
    // x 20 is half the arm's width of 40, so the hand's origin is on the arm's axis and the
    // mirroring doesn't move it.
    hand->setPosition(20, 200);
    hand->setRotation(-75);
    arm->addChild(hand);

    for (Vec2 world : {Vec2(0, 0), Vec2(384, 512), Vec2(700, 90), Vec2(-20, 1100)}) {
        Vec2 local = hand->convertToNodeSpace(world);
        expectNear(hand->convertToWorldSpace(local), world);
    }
    // The hand's origin is the arm's top-centre: 200 up the arm, scaled by 2, turned 30 degrees
    // clockwise, then squeezed by the layer about y = 512.
    float up = 400.0f;
    // In numbers: 384 + 200 = 584 and 300 + 346.4 = 646.4. The layer then brings y to 512 + 0.8 *
    // 134.4, about 619.5.
    Vec2 inLayer{384 + up * std::sin(degreesToRadians(30)), 300 + up * std::cos(degreesToRadians(30))};
    expectNear(hand->convertToWorldSpace({0, 0}), {inLayer.x, 512 + 0.8f * (inLayer.y - 512)});
}

TEST(NodeTree, ChildrenSortByZThenArrivalAndReorderGoesLastAmongEquals) {
    RefPtr<Node> parent = Node::create();
    auto add = [&](int z, int tag) {
        Node* n = Node::create();
        parent->addChild(n, z, tag);
        return n;
    };
    add(0, 1);
    add(-1, 2);
    Node* three = add(0, 3);
    add(5, 4);
    add(-1, 5);
    auto tags = [&] {
        std::vector<int> out;
        for (const RefPtr<Node>& c : parent->getChildren())
            out.push_back(c->getTag());
        return out;
    };
    // Tags 2 and 5 share z -1, and 1 and 3 share z 0; within a z the earlier arrival comes first.
    EXPECT_EQ(tags(), (std::vector<int>{2, 5, 1, 3, 4}));
    // Moving to z -1 counts as arriving there now, so 3 goes behind 2 and 5 although it was added
    // before 5.
    three->setLocalZOrder(-1);
    EXPECT_EQ(tags(), (std::vector<int>{2, 5, 3, 1, 4}));
    EXPECT_EQ(parent->getChildByTag(4)->getLocalZOrder(), 5);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    parent->removeChildByTag(5);
    EXPECT_EQ(tags(), (std::vector<int>{2, 3, 1, 4}));
}

TEST(NodeTree, ManyAddsRemovalsAndReordersKeepZThenArrivalOrder) {
    // Against a plain model: the children in (z, arrival) order, a reorder arriving anew. Reads are
    // mixed in at random, so settled and unsettled lists are both exercised.
    RefPtr<Node> parent = Node::create();
    // What the model knows of a child. The arrival number breaks ties in z and is never reused.
    struct Entry {
        Node* node;
        int z;
        int arrival;
    };
    std::vector<Entry> model;
    // A fixed seed gives the same sequence on each run, so a failing step can be reached again.
    std::mt19937 random(3);
    int arrivals = 0;
    // Sorts a copy of the model and compares it with the parent by identity. A failed ASSERT ends
    // only this function, not the loop that calls it.
    auto expectSame = [&](int step) {
        std::vector<Entry> sorted = model;
        std::sort(sorted.begin(), sorted.end(), [](const Entry& l, const Entry& r) {
            return l.z < r.z || (l.z == r.z && l.arrival < r.arrival);
        });
        ASSERT_EQ(parent->getChildrenCount(), sorted.size()) << "step " << step;
        const auto& children = parent->getChildren();
        ASSERT_EQ(children.size(), sorted.size()) << "step " << step;
        for (std::size_t i = 0; i < sorted.size(); ++i)
            ASSERT_EQ(children[i].get(), sorted[i].node) << "step " << step << " index " << i;
    };
    for (int step = 0; step < 3000; ++step) {
        // 0 to 4 adds, 5 to 7 removes and 8 to 9 reorders. An empty model forces an add, because
        // the other branches take a remainder by its size.
        const int what = static_cast<int>(random() % 10);
        if (what < 5 || model.empty()) {
            Node* node = Node::create();
            const int z = static_cast<int>(random() % 5) - 2;
            parent->addChild(node, z);
            model.push_back({node, z, arrivals++});
        } else if (what < 8) {
            const std::size_t at = random() % model.size();
            // Removed from the parent and the model together: the node may be freed at the next
            // drain, so no pointer to it may stay in the model.
            model[at].node->removeFromParent();
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            Entry& entry = model[random() % model.size()];
            const int z = static_cast<int>(random() % 5) - 2;
            entry.node->setLocalZOrder(z);
            // Setting the z a node already has keeps its place, so only a real change gets a new
            // arrival number.
            if (z != entry.z)
                entry = {entry.node, z, arrivals++};
        }
        // About one step in four is checked, so several changes can pile up between two reads of
        // the children.
        if (random() % 4 == 0)
            expectSame(step);
        // No frames run here to empty the pool, so removed nodes are freed now and then by hand.
        // Those still in the tree are held by their parent.
        if (step % 500 == 0)
            AutoreleasePool::shared().drain();
    }
    expectSame(-1);
    // The first with a tag is the first in drawing order.
    for (Entry& entry : model)
        entry.node->setTag(7);
    // With the same tag on all children, the lookup has to agree with the sorted order, not with
    // the order of adding.
    EXPECT_EQ(parent->getChildByTag(7), parent->getChildren().front().get());
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_TRUE(parent->getChildren().empty());
}

TEST_F(FrameTest, RemovingAllChildrenCopesWithExitsThatRemoveOrAddSiblings) {
    // Each child, leaving, takes the sibling below it along, and the first also brings a newcomer.
    class Leaver : public Node {
    public:
        std::vector<Leaver*>* exited = nullptr;
        Node* alsoRemove = nullptr;
        Node* newcomer = nullptr;
        // The base exit runs first, so the node has already stopped when it touches its siblings.
        // The parent is still set at this point, which adding the newcomer needs.
        void onExit() override {
            Node::onExit();
            exited->push_back(this);
            // Skips a sibling that has already left by another way.
            if (alsoRemove && alsoRemove->getParent())
                alsoRemove->removeFromParent();
            if (newcomer) {
                getParent()->addChild(newcomer, -1);
                newcomer = nullptr;
            }
        }
    };
    Node* parent = addNode();
    std::vector<Leaver*> exited;
    std::vector<Leaver*> leavers;
    for (int i = 0; i < 6; ++i) {
        auto* leaver = new Leaver();
        leaver->autorelease();
        leaver->exited = &exited;
        parent->addChild(leaver, i % 2);
        leavers.push_back(leaver);
    }
    // Drawing order: 0, 2, 4 (z 0) then 1, 3, 5 (z 1); each takes the one drawn just below it.
    leavers[5]->alsoRemove = leavers[3];
    leavers[1]->alsoRemove = leavers[4];
    leavers[2]->alsoRemove = leavers[0];
    Node* newcomer = Node::create();
    leavers[5]->newcomer = newcomer;
    // Children leave from the last drawn to the first. 5 goes and takes 3, then 1 takes 4, then 2
    // takes 0, so the loop keeps meeting a list that shrank by more than the child it removed. The
    // newcomer arrives during 5's exit and has to be removed in the same call.
    parent->removeAllChildren();
    EXPECT_EQ(newcomer->getParent(), nullptr) << "what arrives meanwhile goes too";
    EXPECT_FALSE(newcomer->isRunning());
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // Each leaver appears once: one pulled out by a sibling isn't made to exit again by the loop.
    EXPECT_EQ(exited,
              (std::vector<Leaver*>{leavers[5], leavers[3], leavers[1], leavers[4], leavers[2], leavers[0]}));
    // The leavers were autoreleased and no frame has run since, so the pointers can still be read.
    for (Leaver* leaver : leavers) {
        EXPECT_EQ(leaver->getParent(), nullptr);
        EXPECT_FALSE(leaver->isRunning());
    }
}

TEST(NodeTree, AddingRefusesAChildThatAlreadyHasAParent) {
    RefPtr<Node> a = Node::create();
    RefPtr<Node> b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    // Refused without a change on either side: the child stays with its first parent, and the
    // second gains nothing.
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a.get());
    EXPECT_EQ(b->getChildrenCount(), 0u);
}

TEST_F(FrameTest, RemovedNodeLivesUntilTheFrameEndsThenIsFreed) {
    int destroyed = 0;
    Node* parent = Node::create();
    scene()->addChild(parent);
    // The probe counts its own destruction through the pointer, so the test sees a free without
    // touching freed memory.
    parent->addChild(Probe::create(&destroyed));
    Probe* removed = Probe::create(&destroyed);
    parent->addChild(removed);
    frames(1);
    EXPECT_EQ(destroyed, 0) << "the parent keeps its children";

    // Leaving stops the node and clears its parent at once, but the object lives until the frame's
    // end. Code running inside the node can therefore remove it and still return.
    removed->removeFromParent();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(removed->getParent(), nullptr);
    EXPECT_FALSE(removed->isRunning());
    frames(1);
    EXPECT_EQ(destroyed, 1);

    // The RefPtr-free parent was held by the scene alone. When the frame ends it goes, and its
    // remaining probe with it, which brings the count to 2.
    parent->removeFromParent();
    frames(1);
    EXPECT_EQ(destroyed, 2) << "a freed parent releases its children";
}

TEST_F(FrameTest, AddingToARunningParentEntersTheWholeSubtree) {
    RefPtr<Node> branch = Node::create();
    Node* leaf = Node::create();
    // The parent isn't in a running scene yet, so adding a child enters nothing.
    branch->addChild(leaf);
    EXPECT_FALSE(leaf->isRunning());
    scene()->addChild(branch.get());
    EXPECT_TRUE(branch->isRunning());
    EXPECT_TRUE(leaf->isRunning());
    scene()->removeChild(branch.get());
    EXPECT_FALSE(leaf->isRunning());
}

TEST_F(FrameTest, EnteringChildMayRearrangeItsSiblings) {
    // A child whose entry removes the sibling after it and adds a new one.
    class Rearranger : public Node {
    public:
        Node* victim = nullptr;
        Node* added = nullptr;
        void onEnter() override {
            Node::onEnter();
            // This runs while the branch is still entering its children, so the list changes under
            // that walk. The walk must neither enter the removed sibling nor lose its place.
            getParent()->removeChild(victim);
            added = Node::create();
            getParent()->addChild(added);
        }
    };
    RefPtr<Node> branch = Node::create();
    // adopt takes over the reference that new starts with, without adding a second one, so the
    // node is freed when the RefPtr goes.
    RefPtr<Rearranger> rearranger = RefPtr<Rearranger>::adopt(new Rearranger());
    Node* victim = Node::create();
    rearranger->victim = victim;
    branch->addChild(rearranger.get());
    branch->addChild(victim);
    scene()->addChild(branch.get());
    EXPECT_TRUE(rearranger->isRunning());
    EXPECT_FALSE(victim->isRunning());
    EXPECT_EQ(victim->getParent(), nullptr);
    ASSERT_NE(rearranger->added, nullptr);
    EXPECT_TRUE(rearranger->added->isRunning());
    // The rearranger and the node it added; the victim is gone.
    EXPECT_EQ(branch->getChildrenCount(), 2u);
}

TEST_F(FrameTest, ActionsAndTimersWaitUntilTheNodeIsEntered) {
    RefPtr<Node> node = Node::create();
    int fired = 0;
    // 60 units in one second, so 30 frames cover 30 units: a frame here lasts a sixtieth of a
    // second.
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    node->schedule([&](float) { ++fired; }, "tick");
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(fired, 0);
    // The action is held, not dropped: it counts as running although it hasn't moved the node.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    scene()->addChild(node.get());
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_EQ(fired, 30);

    // Leaving without cleanup holds them again; coming back resumes where they were.
    node->removeFromParentAndCleanup(false);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_EQ(fired, 30);
    scene()->addChild(node.get());
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3f);
    EXPECT_EQ(fired, 60);

    // Removal with cleanup (the default) stops both.
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("tick"));
}

TEST(NodeClassName, IsTheUnqualifiedDynamicType) {
    class TitleLayer : public Layer {
    public:
        TitleLayer() = default;
    };
    RefPtr<Node> node = Node::create();
    RefPtr<Layer> layer = Layer::create();
    // Held as a Node, so the name has to come from the object's real type and not from the
    // pointer's. The enclosing scopes of this local class must not appear in it.
    RefPtr<Node> title = RefPtr<Node>::adopt(new TitleLayer());
    EXPECT_EQ(node->className(), "Node");
    EXPECT_EQ(layer->className(), "Layer");
    EXPECT_EQ(title->className(), "TitleLayer");
}

TEST(NodeObserverTest, SeesEnterExitAndDestruction) {
    // Writes events down as text with the node's tag, so one comparison checks their kind, their
    // node and their order.
    struct Recorder : NodeObserver {
        std::vector<std::string> events;
        void nodeEntered(Node* n) override { events.push_back("enter " + std::to_string(n->getTag())); }
        void nodeExited(Node* n) override { events.push_back("exit " + std::to_string(n->getTag())); }
        void nodeDestroyed(Node* n) override { events.push_back("gone " + std::to_string(n->getTag())); }
    } recorder;
    // Frees what earlier tests left in the pool; otherwise those nodes could add "gone" entries to
    // the record.
    AutoreleasePool::shared().drain();
    Node::addObserver(&recorder);
    {
        RefPtr<Scene> scene = Scene::create();
        scene->setTag(0);
        scene->addChild(Node::create(), 0, 1);
        // No running scene is involved, so the test makes the enter, exit and cleanup calls
        // itself, in the order a node's life has them.
        scene->onEnter();
        scene->onExit();
        scene->cleanup();
    }
    // The child may still be held by the pool after the scene's RefPtr has gone. Draining before
    // the observer is removed lets both destructions be recorded.
    AutoreleasePool::shared().drain();
    Node::removeObserver(&recorder);
    // The parent comes before its child in entering, in leaving and in destruction.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"enter 0", "enter 1", "exit 0", "exit 1", "gone 0", "gone 1"}));
}

} // namespace
} // namespace stage
