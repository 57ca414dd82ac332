/*
 * Taps a small screen at chosen points and compares the names noted with the entries that should
 * have answered. A touch walks the entries in the order they were added, and reaches the screen's
 * own onTouchBegan only if no entry ended the walk and the screen is not busy. The acts and that
 * handler write to one shared list, which shows both who answered and in what order.
 */
#include "app/Screen.h"
#include "app/screen_taps.h"

#include "game/support/game_fixture.h"

#include "engine/action/delay_time.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::test::GameTest;
using stage::Vec2;

// Shared by the acts and the screen's own handler; emptied before every test and every tap, so a
// result holds one tap's notes.
std::vector<std::string> g_heard;

// A screen with a busy node whose taps the test adds; its own touch down notes "own".
class TapScreen : public Screen<TapScreen> {
public:
    TapScreen() : Screen(ScreenInput{.style = InputStyle::AllInput}) {}

    bool init() override {
        if (!ScreenLayer::init())
            return false;
        Bg = stage::Node::create();
        addChild(Bg);
        setBusyNode(Bg);
        return true;
    }

    // A 100 x 100 square centred on `at`, in `parent` (the screen itself by default).
    stage::Sprite* square(Vec2 at, stage::Node* parent = nullptr) {
        stage::Sprite* node = stage::Sprite::create("square.png");
        node->setPosition(at);
        (parent ? parent : this)->addChild(node);
        return node;
    }

    // A tap on `node` that notes `name`.
    Tap noting(stage::Node* node, std::string name) {
        // The name is captured by value because the act runs long after this call has returned.
        return Tap{.node = node, .act = [name] { g_heard.push_back(name); }};
    }

    stage::Node* Bg = nullptr;
    using ScreenLayer::makeBusy;
    using ScreenLayer::taps;

protected:
    // Hearing "own" proves that the touch got past the entries and the busy check.
    bool onTouchBegan(stage::Touch*) override {
        g_heard.push_back("own");
        return true;
    }
};

class ScreenTapsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        g_heard.clear();
        addPicture("square.png", 100, 100);
        screen = TapScreen::create();
        stage::Scene* scene = stage::Scene::create();
        scene->addChild(screen);
        director().runWithScene(scene);
        loop->frames(1);
    }

    // Returns only what this tap caused, in order; an empty list means the touch was ignored.
    std::vector<std::string> tap(Vec2 at) {
        g_heard.clear();
        loop->touchDown(at);
        loop->touchUp(at);
        loop->frames(1);
        return g_heard;
    }

    using Heard = std::vector<std::string>;
    TapScreen* screen = nullptr;
};

TEST_F(ScreenTapsTest, AHitEndsTheWalkUnlessItsEntrySaysOtherwise) {
    // The squares reach 50 each way from their centres: a covers 150 to 250 on both axes and b
    // covers 170 to 270. So 210 lies in both, 155 in a alone, 270 on b's corner and 600 in
    // neither.
    stage::Sprite* a = screen->square({200, 200});
    stage::Sprite* b = screen->square({220, 220});
    Tap first = screen->noting(a, "a");
    first.ends = false;
    screen->taps().add(first);
    screen->taps().add(screen->noting(b, "b"));
    // Never heard, since the entry before it has the same node and ends the walk.
    screen->taps().add(screen->noting(b, "b again"));

    // Both overlap here: the first goes on, the second ends the walk.
    EXPECT_EQ(tap({210, 210}), (Heard{"a", "b"}));
    // Only on the first: the walk goes on to the screen's own logic.
    EXPECT_EQ(tap({155, 155}), (Heard{"a", "own"}));
    // An edge counts as inside.
    EXPECT_EQ(tap({270, 270}), (Heard{"b"}));
    EXPECT_EQ(tap({600, 600}), (Heard{"own"}));
}

TEST_F(ScreenTapsTest, TheBusyCheckComesBeforeTheFirstEntryNotHeardWhileBusy) {
    stage::Sprite* a = screen->square({200, 200});
    Tap early = screen->noting(a, "early");
    early.whileBusy = true;
    early.ends = false;
    screen->taps().add(early);
    // Not marked for busy times, so the busy check comes before it and silences both this entry
    // and the screen's own handler, even for a tap that hits nothing.
    screen->taps().add(screen->noting(a, "late"));

    screen->makeBusy(1.0f);
    EXPECT_EQ(tap({200, 200}), (Heard{"early"}));
    EXPECT_EQ(tap({600, 600}), Heard{});
    loop->wait(1.0);
    // Both answer once the busy second is over; the late entry ends the walk, so "own" is not
    // heard.
    EXPECT_EQ(tap({200, 200}), (Heard{"early", "late"}));
}

TEST_F(ScreenTapsTest, AScreenWithNoEntriesStillIgnoresTouchesWhileBusy) {
    screen->makeBusy(1.0f);
    EXPECT_EQ(tap({200, 200}), Heard{});
    loop->wait(1.0);
    EXPECT_EQ(tap({200, 200}), Heard{"own"});
}

TEST_F(ScreenTapsTest, AnEntryIsAskedOnlyWhileItsConditionsHold) {
    // Each case turns on one condition with set and breaks it with make, so the same tap hits
    // first and then falls through to the screen.
    struct Case {
        const char* what;
        void (*set)(Tap&);
        void (*make)(stage::Sprite*, bool& condition);
    };
    const Case cases[] = {
        {"lit", [](Tap& t) { t.onlyLit = true; }, [](stage::Sprite* n, bool&) { n->setOpacity(150); }},
        {"visible", [](Tap& t) { t.onlyVisible = true; },
         [](stage::Sprite* n, bool&) { n->setVisible(false); }},
        {"idle", [](Tap& t) { t.onlyIdle = true; },
         [](stage::Sprite* n, bool&) { n->runAction(stage::DelayTime::create(5.0f)); }},
        {"with area", [](Tap& t) { t.onlyWithArea = true; },
         [](stage::Sprite* n, bool&) { n->setScale(0.0f); }},
        {"when", nullptr, [](stage::Sprite*, bool& condition) { condition = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage::Sprite* node = screen->square({400, 400});
        // The "when" entry keeps a reference to this local and stays in the screen's list after
        // the loop body ends. It is the last case, so no later tap asks it; a case added after it
        // would.
        bool condition = true;
        Tap t = screen->noting(node, "hit");
        // The "when" case has no set, because a plain function pointer cannot capture the
        // condition its entry has to read.
        if (c.set)
            c.set(t);
        else
            t.when = [&condition] { return condition; };
        screen->taps().add(t);
        EXPECT_EQ(tap({400, 400}), Heard{"hit"});
        c.make(node, condition);
        EXPECT_EQ(tap({400, 400}), Heard{"own"});
        // Out of the way of the next case.
        node->setPosition(5000, 5000);
    }
}

TEST_F(ScreenTapsTest, ANodeInAChildIsHitInItsParentsSpace) {
    stage::Layer* popup = stage::Layer::create();
    screen->addChild(popup);
    popup->setPosition(100, 0);
    popup->setScale(0.5f);
    stage::Sprite* button = screen->square({384, 512}, popup);
    screen->taps().add(screen->noting(button, "button"));
    // The popup scales about the design area's centre, then moves 100 to the right.
    EXPECT_EQ(tap({484, 512}), Heard{"button"});
    // At half scale the button reaches only 25 from its centre, so 30 to the right misses, though
    // it would hit at full size.
    EXPECT_EQ(tap({484 + 30, 512}), Heard{"own"});
    // The button's position in its parent's own coordinates, 100 to the left of where it is drawn.
    EXPECT_EQ(tap({384, 512}), Heard{"own"});
}

TEST_F(ScreenTapsTest, InputGoesOffBeforeTheActWhenTheEntrySaysSo) {
    stage::Sprite* node = screen->square({200, 200});
    // Starts as true, so the check fails if the act never runs as well as if input is still on
    // during it.
    bool inputWasOn = true;
    screen->taps().add(
        Tap{.node = node, .act = [&] { inputWasOn = dispatcher().isEnabled(); }, .inputOff = true});
    tap({200, 200});
    EXPECT_FALSE(inputWasOn);
    // Input stays off after the act has returned.
    EXPECT_FALSE(dispatcher().isEnabled());
}

} // namespace
