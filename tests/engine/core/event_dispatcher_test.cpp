/*
 * Sends touches and keys straight into an EventDispatcher over a small entered scene and compares
 * the journal written by the handlers with the expected sequence. The Began of a touch goes
 * through the listeners from the last drawn to the first; those that return true receive the later
 * phases of that finger, and a swallowing claim ends the pass. Keys use the same order but nobody
 * can claim them. Later tests change the tree, the listeners or the input switch from inside a
 * handler or between phases. Listeners are tied to nodes, so draining the autorelease pool decides
 * when removed nodes and their listeners go.
 */
#include "engine/core/event_dispatcher.h"

#include "engine/core/event_listener_key.h"
#include "engine/core/event_listener_touch.h"
#include "engine/scene/draw_order.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using stage::EventDispatcher;
using stage::EventListenerKey;
using stage::EventListenerTouch;
using stage::KeyCode;
using stage::Node;
using stage::RefPtr;
using stage::Touch;
using stage::TouchPhase;
using stage::Vec2;

// A running scene and a dispatcher of its own; every handler writes into one journal.
class Dispatch : public testing::Test {
protected:
    // Enters the scene by hand, without a director. Only running nodes hear events, and nodes
    // added to an entered scene are running at once.
    void SetUp() override {
        scene = stage::Scene::create();
        scene->onEnter();
    }
    // The order matters: leave the scene, drop the reference, then drain the pool. Nodes held by
    // the pool die here, while the dispatcher that keeps their listeners still exists.
    void TearDown() override {
        scene->onExit();
        scene.reset();
        stage::AutoreleasePool::shared().drain();
    }

    // The returned pointer is not owning: the parent keeps the node, and z is its order among its
    // siblings only.
    Node* addNode(Node* parent, int z = 0) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // Records began/moved/ended/cancelled as "name:phase"; claims when `claim` says so.
    EventListenerTouch* listen(Node* node, const std::string& name, bool claim, bool swallow) {
        EventListenerTouch* listener = EventListenerTouch::create();
        listener->setSwallowTouches(swallow);
        // The name is captured by value because the handler outlives this call. The journal line
        // is written before the answer, so a refusal leaves a trace too.
        listener->onTouchBegan = [this, name, claim](Touch*) {
            journal.push_back(name + ":began");
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*) { journal.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*) { journal.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*) { journal.push_back(name + ":cancelled"); };
        // From here the dispatcher keeps the listener, so it survives a drain of the pool while
        // its node lives.
        dispatcher.addListener(listener, node);
        return listener;
    }

    EventListenerKey* listenKeys(Node* node, const std::string& name) {
        EventListenerKey* listener = EventListenerKey::create();
        listener->onKeyPressed = [this, name](KeyCode code) {
            // The key is written as its number, so KeyCode::Back appears as 6 in the expected
            // journals.
            journal.push_back(name + ":pressed" + std::to_string(static_cast<int>(code)));
        };
        listener->onKeyReleased = [this, name](KeyCode code) {
            journal.push_back(name + ":released" + std::to_string(static_cast<int>(code)));
        };
        dispatcher.addListener(listener, node);
        return listener;
    }

    // The default point is as good as any other: the nodes in these tests have no size, and the
    // dispatcher asks their listeners wherever the touch lands.
    void touch(TouchPhase phase, Vec2 at = {100, 100}, int id = 0) {
        dispatcher.dispatchTouch(scene.get(), phase, id, at);
    }
    void tap(Vec2 at = {100, 100}) {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }

    EventDispatcher dispatcher;
    RefPtr<stage::Scene> scene;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

// Drawn first to last: background, screen, button, overlay, overlayChild, later, lifted. The
// expected journal is that list backwards. The background comes last because a child with negative
// z is drawn before its parent.
TEST_F(Dispatch, ListenersAreAskedInDrawingOrderFromTheTop) {
    // screen (layer) with children: background (z -1), button (z 0), overlay (z 50, hidden) with a
    // child; a sibling layer added later; a sprite of the screen lifted by global z above everything.
    Node* screen = addNode(scene.get());
    Node* background = addNode(screen, -1);
    Node* button = addNode(screen, 0);
    Node* overlay = addNode(screen, 50);
    // Hiding a node does not silence it: the overlay and its child are still asked.
    overlay->setVisible(false);
    Node* overlayChild = addNode(overlay, 0);
    Node* lifted = addNode(screen, 1);
    // Global z outranks the tree, so this node is asked even before the layer added later.
    lifted->setGlobalZOrder(10);
    // Same z as screen but added after it, so it is drawn over the whole screen branch. The
    // overlay's z of 50 counts only among the children of screen.
    Node* later = addNode(scene.get());
    // Added in a scrambled order so registration order cannot pass for drawing order.
    listen(button, "button", false, false);
    listen(later, "later", false, false);
    listen(background, "background", false, false);
    listen(overlay, "overlay", false, false);
    listen(screen, "screen", false, false);
    listen(lifted, "lifted", false, false);
    listen(overlayChild, "overlayChild", false, false);

    touch(TouchPhase::Began);

    EXPECT_EQ(journal, (Journal{"lifted:began", "later:began", "overlayChild:began", "overlay:began",
                                "button:began", "screen:began", "background:began"}));
}

TEST_F(Dispatch, TouchOrderIsExactlyTheReverseOfTheDrawOrder) {
    // A tree of mixed local and global z, every node listening: what is drawn later is asked earlier.
    std::vector<Node*> nodes{scene.get()};
    // Entry i describes nodes[i + 1], because nodes[0] is the scene itself.
    const int localZ[] = {0, -1, 2, 0, -3, 1, 0, 5, -1, 0, 2, 1};
    const float globalZ[] = {0, 0, 0, 3, 0, -2, 0, 0, 3, 0, 0, 1};
    for (int i = 0; i < 12; ++i) {
        // Parent i / 2 always exists already and gives each of the first nodes two children: i = 0
        // and 1 go under the scene, 2 and 3 under nodes[1], 10 and 11 under nodes[5].
        Node* node = addNode(nodes[static_cast<std::size_t>(i) / 2], localZ[i]);
        node->setGlobalZOrder(globalZ[i]);
        nodes.push_back(node);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i)
        listen(nodes[i], std::to_string(i), false, false);

    touch(TouchPhase::Began);

    // The expected order comes from DrawOrder itself, so the test ties the dispatcher to the
    // drawing rules instead of to a list written by hand.
    stage::DrawOrder order;
    order.build(scene.get());
    Journal expected;
    for (auto it = order.entries().rbegin(); it != order.entries().rend(); ++it) {
        // Each listener is named after its node's index, so the position in nodes turns a draw
        // entry back into a journal name.
        auto at = std::find(nodes.begin(), nodes.end(), it->node);
        expected.push_back(std::to_string(at - nodes.begin()) + ":began");
    }
    EXPECT_EQ(journal, expected);
}

// Within one node the order is that of registration and is not reversed, unlike the order between
// nodes.
TEST_F(Dispatch, TwoListenersOfOneNodeAreAskedInTheOrderTheyWereAdded) {
    Node* node = addNode(scene.get());
    listen(node, "first", false, false);
    listen(node, "second", false, false);
    touch(TouchPhase::Began);
    EXPECT_EQ(journal, (Journal{"first:began", "second:began"}));
}

// One combination of answers from the upper listener. The lower one always claims without
// swallowing, so the expected journal shows whether the touch got through to it.
struct ClaimCase {
    const char* name;
    bool topClaims;
    bool topSwallows;
    Journal expected;
};

class DispatchClaim : public Dispatch, public testing::WithParamInterface<ClaimCase> {};

TEST_P(DispatchClaim, ATouchPassesOnUntilASwallowingListenerClaimsIt) {
    const ClaimCase& c = GetParam();
    Node* screen = addNode(scene.get());
    Node* overlay = addNode(screen, 50);
    listen(screen, "screen", true, false);
    listen(overlay, "overlay", c.topClaims, c.topSwallows);

    touch(TouchPhase::Began);
    // The finger moves far away to show that the claim, not the position, decides who hears the
    // rest.
    touch(TouchPhase::Moved, {500, 900});
    touch(TouchPhase::Ended, {500, 900});

    EXPECT_EQ(journal, c.expected);
}

// Only a claim together with swallowing keeps the touch from the screen. With a claim alone both
// hear every phase, the overlay first each time; after a refusal the overlay hears nothing beyond
// its own Began.
INSTANTIATE_TEST_SUITE_P(
    Rules, DispatchClaim,
    testing::Values(
        ClaimCase{"SwallowingClaim", true, true, {"overlay:began", "overlay:moved", "overlay:ended"}},
        ClaimCase{"ClaimWithoutSwallowing",
                  true,
                  false,
                  {"overlay:began", "screen:began", "overlay:moved", "screen:moved", "overlay:ended",
                   "screen:ended"}},
        // Swallowing means nothing without a claim.
        ClaimCase{"SwallowingRefusal",
                  false,
                  true,
                  {"overlay:began", "screen:began", "screen:moved", "screen:ended"}},
        ClaimCase{
            "Refusal", false, false, {"overlay:began", "screen:began", "screen:moved", "screen:ended"}}),
    [](const testing::TestParamInfo<ClaimCase>& param) { return std::string(param.param.name); });

// Being asked is not enough to receive later phases; even a Cancelled is dropped when no listener
// returned true.
TEST_F(Dispatch, ATouchNobodyClaimedHasNoMovesOrEnd) {
    listen(addNode(scene.get()), "screen", false, false);
    touch(TouchPhase::Began);
    touch(TouchPhase::Moved);
    touch(TouchPhase::Cancelled);
    EXPECT_EQ(journal, (Journal{"screen:began"}));
}

// Began records (10, 20). Moved records the previous point (10, 20) and the new one (30, 40).
// Ended records the start, which is still (10, 20) and not the point where the finger was lifted.
TEST_F(Dispatch, TheTouchCarriesItsLocationsToTheClaimer) {
    Node* node = addNode(scene.get());
    EventListenerTouch* listener = EventListenerTouch::create();
    std::vector<Vec2> seen;
    listener->onTouchBegan = [&](Touch* t) {
        seen.push_back(t->location());
        return true;
    };
    listener->onTouchMoved = [&](Touch* t) {
        seen.push_back(t->previousLocation());
        seen.push_back(t->location());
    };
    listener->onTouchEnded = [&](Touch* t) { seen.push_back(t->startLocation()); };
    dispatcher.addListener(listener, node);

    touch(TouchPhase::Began, {10, 20});
    touch(TouchPhase::Moved, {30, 40});
    touch(TouchPhase::Ended, {50, 60});

    EXPECT_EQ(seen, (std::vector<Vec2>{{10, 20}, {10, 20}, {30, 40}, {10, 20}}));
}

// The disabled overlay would claim and swallow if it were asked, so the screen hearing the tap
// shows that a disabled listener is passed over entirely and blocks nothing.
TEST_F(Dispatch, ADisabledListenerHearsNothingWhileTheOthersStillDo) {
    Node* screen = addNode(scene.get());
    Node* overlay = addNode(screen, 50);
    listen(screen, "screen", true, false);
    EventListenerTouch* top = listen(overlay, "overlay", true, true);
    EventListenerKey* keys = listenKeys(overlay, "keys");
    listenKeys(screen, "screenKeys");
    top->setEnabled(false);
    keys->setEnabled(false);

    tap();
    dispatcher.dispatchKey(scene.get(), KeyCode::Back, false);

    EXPECT_EQ(journal, (Journal{"screen:began", "screen:ended", "screenKeys:released6"}));
}

TEST_F(Dispatch, ANodeHasATouchListenerOnlyWhileAnEnabledOneServesIt) {
    Node* button = addNode(scene.get());
    Node* keysOnly = addNode(scene.get());
    listenKeys(keysOnly, "keys");
    EXPECT_FALSE(dispatcher.hasTouchListener(button));
    EventListenerTouch* listener = listen(button, "button", true, true);
    EXPECT_TRUE(dispatcher.hasTouchListener(button));
    // A key listener does not count as a touch listener.
    EXPECT_FALSE(dispatcher.hasTouchListener(keysOnly));
    listener->setEnabled(false);
    EXPECT_FALSE(dispatcher.hasTouchListener(button));
    // Enabled again first, so that the last check can fail only because of the removal.
    listener->setEnabled(true);
    dispatcher.removeListener(listener);
    EXPECT_FALSE(dispatcher.hasTouchListener(button));
}

// Events sent while input is off are lost, not queued: after it is switched on, the journal holds
// only the new tap.
TEST_F(Dispatch, TheInputSwitchSilencesEveryListener) {
    Node* screen = addNode(scene.get());
    listen(screen, "screen", true, false);
    listenKeys(screen, "keys");

    dispatcher.setEnabled(false);
    tap();
    dispatcher.dispatchKey(scene.get(), KeyCode::Back, true);
    EXPECT_TRUE(journal.empty());

    dispatcher.setEnabled(true);
    tap();
    EXPECT_EQ(journal, (Journal{"screen:began", "screen:ended"}));
}

TEST_F(Dispatch, OnlyRunningNodesOfTheGivenTreeListen) {
    Node* screen = addNode(scene.get());
    listen(screen, "screen", false, false);
    listenKeys(screen, "keys");
    // A node of another scene and a node that was never added.
    RefPtr<stage::Scene> other = stage::Scene::create();
    // The other scene is entered too, so its node is running and is left out only because it
    // belongs to a different tree.
    other->onEnter();
    listen(addNode(other.get()), "other", false, false);
    // Held by a RefPtr since no parent keeps it. It never entered a scene, so its listener stays
    // silent.
    RefPtr<Node> loose = Node::create();
    listen(loose.get(), "loose", false, false);

    touch(TouchPhase::Began);
    EXPECT_EQ(journal, (Journal{"screen:began"}));

    // A scene that is not entered yet gives nothing.
    journal.clear();
    scene->onExit();
    touch(TouchPhase::Began);
    dispatcher.dispatchKey(scene.get(), KeyCode::Back, false);
    EXPECT_TRUE(journal.empty());
    // Entered again so that the onExit() in TearDown has a matching onEnter().
    scene->onEnter();
    other->onExit();
}

// The right node was added later and lies on top, so it is asked first; its refusal passes the
// touch on to the left one.
TEST_F(Dispatch, AClaimedTouchBelongsToItsListenerWhereverTheFingerGoes) {
    Node* left = addNode(scene.get());
    Node* right = addNode(scene.get());
    listen(left, "left", true, false);
    listen(right, "right", false, false);

    touch(TouchPhase::Began, {10, 10});
    // The listener's node has no size; the moves are far from it and still go to it.
    touch(TouchPhase::Moved, {700, 1000});
    touch(TouchPhase::Cancelled, {700, 1000});

    EXPECT_EQ(journal, (Journal{"right:began", "left:began", "left:moved", "left:cancelled"}));
}

// Neither listener swallows, so both hold a claim. Removing the popup ends only its own claim,
// without a Cancelled, and the screen hears the touch to its end.
TEST_F(Dispatch, WhenTheClaimingNodeLeavesMidTouchTheRestIsDroppedQuietly) {
    Node* screen = addNode(scene.get());
    Node* popup = addNode(screen, 10);
    listen(screen, "screen", true, false);
    listen(popup, "popup", true, false);

    touch(TouchPhase::Began);
    popup->removeFromParent();
    touch(TouchPhase::Moved);
    touch(TouchPhase::Ended);

    EXPECT_EQ(journal, (Journal{"popup:began", "screen:began", "screen:moved", "screen:ended"}));
}

// Node b was added last and swallows, so it claims both fingers and a is never asked. The claims
// are kept by finger id, so each Ended finds its own touch.
TEST_F(Dispatch, TouchesOfDifferentFingersAreKeptApart) {
    Node* a = addNode(scene.get());
    Node* b = addNode(scene.get());
    EventListenerTouch* la = listen(a, "a", true, true);
    listen(b, "b", true, true);
    touch(TouchPhase::Began, {1, 1}, 1);
    la->setEnabled(false);
    touch(TouchPhase::Began, {2, 2}, 2);
    touch(TouchPhase::Ended, {2, 2}, 1);
    touch(TouchPhase::Ended, {2, 2}, 2);
    EXPECT_EQ(journal, (Journal{"b:began", "b:began", "b:ended", "b:ended"}));
}

// Keys have no claim or swallowing: the hidden panel and the screen hear the key although the
// popup above them has handled it. The press and the release are two separate passes.
TEST_F(Dispatch, AKeyReachesEveryLiveKeyListenerTopFirstInOnePass) {
    Node* screen = addNode(scene.get());
    Node* popup = addNode(screen, 100000);
    Node* panel = addNode(screen, 50);
    panel->setVisible(false);
    listenKeys(screen, "screen");
    listenKeys(popup, "popup");
    listenKeys(panel, "panel");

    dispatcher.dispatchKey(scene.get(), KeyCode::Back, true);
    dispatcher.dispatchKey(scene.get(), KeyCode::Back, false);

    EXPECT_EQ(journal, (Journal{"popup:pressed6", "panel:pressed6", "screen:pressed6", "popup:released6",
                                "panel:released6", "screen:released6"}));
}

// The switch is looked at when a dispatch starts, not between listeners. The first release
// therefore still reaches the screen, and the second reaches nobody.
TEST_F(Dispatch, TurningInputOffInAKeyHandlerDoesNotStopTheSamePass) {
    Node* screen = addNode(scene.get());
    Node* popup = addNode(screen, 100000);
    listenKeys(screen, "screen");
    EventListenerKey* top = EventListenerKey::create();
    top->onKeyReleased = [&](KeyCode) {
        journal.push_back("popup:off");
        dispatcher.setEnabled(false);
    };
    dispatcher.addListener(top, popup);

    dispatcher.dispatchKey(scene.get(), KeyCode::Back, false);
    dispatcher.dispatchKey(scene.get(), KeyCode::Back, false);

    EXPECT_EQ(journal, (Journal{"popup:off", "screen:released6"}));
}

TEST_F(Dispatch, TurningInputOffInATouchHandlerFinishesThePassAndMutesTheRestOfTheTouch) {
    Node* screen = addNode(scene.get());
    Node* top = addNode(screen, 1);
    listen(screen, "screen", true, false);
    EventListenerTouch* first = EventListenerTouch::create();
    // This listener claims without swallowing, which is the default, so the screen is asked next
    // in the same pass although input is already off.
    first->onTouchBegan = [&](Touch*) {
        journal.push_back("top:off");
        dispatcher.setEnabled(false);
        return true;
    };
    first->onTouchEnded = [&](Touch*) { journal.push_back("top:ended"); };
    dispatcher.addListener(first, top);

    // The Ended of this tap arrives with input off, so neither claimer hears it.
    tap();
    dispatcher.setEnabled(true);
    touch(TouchPhase::Moved);

    // The end came while input was off; the move afterwards belongs to no touch.
    EXPECT_EQ(journal, (Journal{"top:off", "screen:began"}));
}

// --- a handler changing the world under the dispatcher ---

TEST_F(Dispatch, AHandlerMayRemoveItsOwnNodeAndTheNodesBelow) {
    Node* screen = addNode(scene.get());
    Node* middle = addNode(screen, 1);
    Node* top = addNode(screen, 2);
    listen(screen, "screen", true, false);
    listen(middle, "middle", true, false);
    EventListenerTouch* listener = EventListenerTouch::create();
    // Both nodes leave during the pass. The middle one is skipped when its turn comes, and the
    // claim returned here counts for nothing because the top node is no longer running, so
    // "top:ended" never appears.
    listener->onTouchBegan = [&](Touch*) {
        journal.push_back("top:began");
        top->removeFromParent();
        middle->removeFromParent();
        return true;
    };
    listener->onTouchEnded = [&](Touch*) { journal.push_back("top:ended"); };
    dispatcher.addListener(listener, top);

    tap();
    // The removed nodes die with the frame; their listeners go with them.
    stage::AutoreleasePool::shared().drain();
    // Only the screen's listener is left. Until the drain, the pool could still keep the removed
    // nodes alive.
    EXPECT_EQ(dispatcher.listenerCount(), 1u);
    tap();

    EXPECT_EQ(journal,
              (Journal{"top:began", "screen:began", "screen:ended", "screen:began", "screen:ended"}));
}

TEST_F(Dispatch, AHandlerMayRemoveItsListenerOrAnotherOne) {
    Node* screen = addNode(scene.get());
    Node* top = addNode(screen, 1);
    EventListenerTouch* below = listen(screen, "screen", true, false);
    // Held by a RefPtr because the handler removes its own listener while running; the object must
    // outlast that call, and node() is read at the end.
    RefPtr<EventListenerTouch> self = EventListenerTouch::create();
    self->onTouchBegan = [&](Touch*) {
        journal.push_back("top:began");
        dispatcher.removeListener(self.get());
        // The lower listener has not been asked yet in this pass, and after this it must not be.
        dispatcher.removeListener(below);
        return true;
    };
    self->onTouchMoved = [&](Touch*) { journal.push_back("top:moved"); };
    dispatcher.addListener(self.get(), top);

    touch(TouchPhase::Began);
    touch(TouchPhase::Moved);
    tap();

    EXPECT_EQ(journal, (Journal{"top:began"}));
    EXPECT_EQ(dispatcher.listenerCount(), 0u);
    // A removed listener forgets its node, so it keeps no pointer that could outlive the node.
    EXPECT_EQ(self->node(), nullptr);
}

TEST_F(Dispatch, AHandlerMayAddListenersThatHearOnlyLaterEvents) {
    Node* screen = addNode(scene.get());
    EventListenerKey* adder = EventListenerKey::create();
    adder->onKeyReleased = [&](KeyCode) {
        journal.push_back("adder");
        // The new node lies above the screen and would come first in a pass, yet it waits for the
        // next event because the listeners of this pass are already fixed.
        listenKeys(addNode(screen, 5), "new");
    };
    dispatcher.addListener(adder, screen);

    dispatcher.dispatchKey(scene.get(), KeyCode::Back, false);
    EXPECT_EQ(journal, (Journal{"adder"}));
    journal.clear();
    // Without this the adder would run again and add a second node.
    adder->setEnabled(false);
    dispatcher.dispatchKey(scene.get(), KeyCode::Back, false);
    EXPECT_EQ(journal, (Journal{"new:released6"}));
}

TEST_F(Dispatch, ADestroyedNodeTakesItsListenersWithIt) {
    RefPtr<EventListenerTouch> kept;
    {
        RefPtr<Node> node = Node::create();
        scene->addChild(node.get());
        // This extra reference lets the listener outlive its node, so that its node pointer can be
        // checked afterwards.
        kept = listen(node.get(), "gone", true, false);
        listenKeys(node.get(), "keys");
        EXPECT_EQ(dispatcher.listenerCount(), 2u);
        node->removeFromParent();
    }
    // Drops the last reference the pool may hold. The node dies here, and both of its listeners
    // leave the dispatcher.
    stage::AutoreleasePool::shared().drain();

    EXPECT_EQ(dispatcher.listenerCount(), 0u);
    EXPECT_EQ(kept->node(), nullptr);
    tap();
    EXPECT_TRUE(journal.empty());
}

// The first registration wins: the listener stays with a and is not moved to b. A listener given
// no node is not counted at all.
TEST_F(Dispatch, AddingAListenerTwiceOrToNoNodeIsIgnored) {
    Node* a = addNode(scene.get());
    Node* b = addNode(scene.get());
    EventListenerTouch* listener = listen(a, "a", false, false);
    dispatcher.addListener(listener, b);
    dispatcher.addListener(EventListenerTouch::create(), nullptr);
    EXPECT_EQ(dispatcher.listenerCount(), 1u);
    EXPECT_EQ(listener->node(), a);
    dispatcher.removeListenersForNode(a);
    EXPECT_EQ(dispatcher.listenerCount(), 0u);
}

} // namespace
