/*
 * Checks the input behaviour that the game's screens inherit from a common base and select with a
 * ScreenInput value. Small test screens write each handler call to one global list, which the
 * tests compare after feeding touches, keys and time through the loop. Depending on the style,
 * input is held at the program's dispatcher, at the screen's own listeners or by a busy node, and
 * the tests look at each of these. The last test builds the game's real screen classes and
 * compares only their settings with a table, relying on the earlier tests for what those settings
 * do.
 */
#include "app/Screen.h"
#include "app/scene_fade.h"
#include "minigames/Crsy_Circle.h"
#include "minigames/PlayArea.h"
#include "minigames/WhellPlayArea.h"
#include "puzzle/HelloWorld.h"
#include "puzzle/Levle_Screen.h"
#include "salon/Dressup_Boy.h"
#include "salon/Make_NEW_Beard.h"
#include "screens/LevelScreenWhell.h"
#include "screens/Level_screen.h"
#include "screens/LoadingScreen.h"
#include "screens/MainLevleScreen.h"
#include "screens/Main_Screen.h"
#include "screens/Main_Screen1.h"
#include "screens/WebPoster.h"
#include "screens/moregame.h"
#include "screens/settingpenal.h"

#include "game/support/game_fixture.h"

#include "engine/action/delay_time.h"
#include "engine/core/event_listener_key.h"
#include "engine/core/event_listener_touch.h"
#include "engine/core/touch.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using game::test::GameTest;
using stage::Vec2;

// What the test screens heard, across all of them, in order.
std::vector<std::string> g_heard;

// A screen whose input is set before it is made; it notes every handler call under its name.
class TestScreen : public Screen<TestScreen> {
public:
    // The factory takes no arguments, so the settings of the next screen are handed over through
    // these statics. The constructor reads the input and the name, and init reads the busy flag.
    static inline ScreenInput nextInput;
    static inline bool nextWithBusyNode = false;
    static inline const char* nextName = "screen";

    TestScreen() : Screen(nextInput), m_name(nextName) {}

    bool init() override {
        // The base is built first, and its failure is passed on so that the factory gives out
        // nothing.
        if (!ScreenLayer::init())
            return false;
        if (nextWithBusyNode) {
            Bg = stage::Node::create();
            addChild(Bg);
            // The screen counts as busy while this node runs an action, so a test that calls
            // makeBusy asks for the node when making the screen.
            setBusyNode(Bg);
        }
        return true;
    }

    stage::Node* Bg = nullptr;
    Vec2 point() const { return Touch_Point; }
    // The answer given to a touch down. The down is noted even when it is refused, but a refused
    // touch brings no move or up.
    bool claims = true;
    using ScreenLayer::keyListener;
    using ScreenLayer::leaveWith;
    using ScreenLayer::makeBusy;
    using ScreenLayer::touchListener;

protected:
    bool onTouchBegan(stage::Touch*) override {
        g_heard.push_back(m_name + " down");
        return claims;
    }
    void onTouchMoved(stage::Touch*) override { g_heard.push_back(m_name + " move"); }
    void onTouchEnded(stage::Touch*) override { g_heard.push_back(m_name + " up"); }
    void onBackKey() override { g_heard.push_back(m_name + " back"); }

private:
    std::string m_name;
};

// Fails its build: the factory must hand out nothing.
class BrokenScreen : public Screen<BrokenScreen> {
public:
    // Counts destructor calls, to show that a failed screen is destroyed and not leaked. It is
    // static and keeps its value between tests, so its test sets it to zero first.
    static inline int destroyed = 0;
    BrokenScreen() : Screen(ScreenInput{}) {}
    ~BrokenScreen() override { ++destroyed; }
    bool init() override { return false; }
};

TestScreen* makeScreen(ScreenInput input, const char* name = "screen", bool busyNode = false) {
    // All three statics are written on every call, so nothing carries over from the screen made
    // before.
    TestScreen::nextInput = input;
    TestScreen::nextName = name;
    TestScreen::nextWithBusyNode = busyNode;
    return TestScreen::create();
}

class ScreenLayerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The list is global and would otherwise still hold what an earlier test left unread.
        g_heard.clear();
    }

    // A running scene with the screen as its layer.
    TestScreen* run(ScreenInput input, const char* name = "screen", bool busyNode = false) {
        TestScreen* screen = makeScreen(input, name, busyNode);
        stage::Scene* scene = stage::Scene::create();
        scene->addChild(screen);
        director().runWithScene(scene);
        // Runs one frame so that the scene is in place before the test sends input. This frame
        // counts in the tests that measure time in frames.
        loop->frames(1);
        return screen;
    }

    // Touch down and up at once, delivered with the next frame.
    void tapNow(Vec2 at) {
        loop->touchDown(at);
        loop->touchUp(at);
        loop->frames(1);
    }
    void backNow() {
        loop->backKey();
        loop->frames(1);
    }
    std::vector<std::string> heard() {
        std::vector<std::string> out;
        // Reading also empties the list, so each expectation covers only what was heard since the
        // previous one.
        out.swap(g_heard);
        return out;
    }
    static std::vector<std::string> strings(std::initializer_list<const char*> list) {
        return {list.begin(), list.end()};
    }
};

constexpr ScreenInput kAllInput = {.style = InputStyle::AllInput};
constexpr ScreenInput kListenerFlag = {.style = InputStyle::ListenerFlag, .cancel = CancelHandling::Unbound};

// Counting the frame in run, the first press is delivered in frame 52 and the second in frame 63,
// one on each side of the one-second mark.
TEST_F(ScreenLayerTest, ListenerFlagBackKeyIsDeadForTheFirstSecond) {
    run(kListenerFlag);
    loop->frames(50);
    backNow();
    EXPECT_TRUE(heard().empty());

    loop->frames(10);
    backNow();
    EXPECT_EQ(heard(), strings({"screen back"}));
}

TEST_F(ScreenLayerTest, ListenerFlagBuildSwitchesTheProgramsInputOn) {
    dispatcher().setEnabled(false);
    // Making the screen is enough; it is never put in a running scene. The switch is therefore
    // turned on by the build itself and not by entering the scene.
    makeScreen(kListenerFlag);
    EXPECT_TRUE(dispatcher().isEnabled());

    // The other styles leave the switch alone.
    dispatcher().setEnabled(false);
    makeScreen(kAllInput);
    makeScreen({.style = InputStyle::ListenerFlagTouchOnly});
    EXPECT_FALSE(dispatcher().isEnabled());
}

// The back key is tried right after the first frame, with no waiting period. The other keys are
// both pressed and released, so neither half may be taken for a back key.
TEST_F(ScreenLayerTest, AllInputBackKeyIsLiveAtOnceAndOtherKeysAreIgnored) {
    run(kAllInput);
    for (stage::KeyCode key : {stage::KeyCode::Menu, stage::KeyCode::Enter, stage::KeyCode::Space}) {
        loop->keyPress(key);
        loop->keyRelease(key);
    }
    loop->frames(1);
    EXPECT_TRUE(heard().empty());
    backNow();
    EXPECT_EQ(heard(), strings({"screen back"}));
}

TEST_F(ScreenLayerTest, TouchOnlyStyleHasNoKeyListener) {
    run({.style = InputStyle::ListenerFlagTouchOnly});
    // Ninety frames is well past the first second in which a back key would be dead anyway, so the
    // silence means there is no key listener. The tap shows that touches still work.
    loop->frames(90);
    backNow();
    tapNow({10, 10});
    EXPECT_EQ(heard(), strings({"screen down", "screen up"}));
}

TEST_F(ScreenLayerTest, DuringAFadeTapsAndBackDoNothingAfterItBothWork) {
    TestScreen* first = run(kAllInput, "first");
    // The destination is a screen of the pattern that does nothing about input on arrival.
    first->leaveWith([] {
        stage::Scene* next = stage::Scene::create();
        next->addChild(makeScreen(kAllInput, "next"));
        fadeTo(1.0f, next);
    });
    // The transition is looked for only after a frame has run.
    loop->frames(1);
    ASSERT_NE(director().transition(), nullptr);

    // The tap and the back key fall about a third of the way into the one-second fade. Neither the
    // leaving screen nor the arriving one may hear them.
    loop->frames(20);
    tapNow({100, 100});
    backNow();
    EXPECT_TRUE(heard().empty());

    // With the frames already run this makes 63 since leaving, just past the fade. The new screen
    // does nothing to turn input on, so the end of the fade must do it.
    loop->frames(40);
    ASSERT_EQ(director().transition(), nullptr);
    tapNow({100, 100});
    backNow();
    EXPECT_EQ(heard(), strings({"next down", "next up", "next back"}));
}

TEST_F(ScreenLayerTest, LeavingSwitchesTheStylesInputOff) {
    TestScreen* all = makeScreen(kAllInput);
    all->leaveWith([] { fadeTo(1.0f, stage::Scene::create()); });
    // Checked with no frame in between: input goes off inside leaveWith itself, so not even a tap
    // in the same frame gets through.
    EXPECT_FALSE(dispatcher().isEnabled());

    director().reset();
    TestScreen* flag = run(kListenerFlag);
    // The key listener of this style comes alive only after the first second. Without the wait it
    // would be off anyway, and the check below would prove nothing.
    loop->frames(61);
    flag->leaveWith([] { fadeTo(0.5f, stage::Scene::create()); });
    // Only its own listeners: the program's switch is left to the fade.
    EXPECT_FALSE(flag->touchListener()->isEnabled());
    EXPECT_FALSE(flag->keyListener()->isEnabled());
}

TEST_F(ScreenLayerTest, SwallowingOverlayKeepsItsClaimedTapFromTheScreenBelow) {
    struct Case {
        bool swallows;
        bool overlayClaims;
        std::vector<std::string> heard;
    };
    // Swallowing works only together with a claim. A claimed tap on a swallowing overlay stops
    // there, without swallowing both layers hear it with the overlay first, and an unclaimed tap
    // goes on to the screen even though the overlay swallows.
    const std::vector<Case> cases = {
        {true, true, strings({"overlay down", "overlay up"})},
        {false, true, strings({"overlay down", "screen down", "overlay up", "screen up"})},
        {true, false, strings({"overlay down", "screen down", "screen up"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swallows ? "swallowing" : "not swallowing");
        director().reset();
        TestScreen* screen = run(kAllInput);
        TestScreen* overlay =
            makeScreen({.style = InputStyle::AllInput, .swallowsTouches = c.swallows}, "overlay");
        overlay->claims = c.overlayClaims;
        // As a child with a higher z the overlay is drawn over the screen and is asked first.
        screen->addChild(overlay, 50);
        tapNow({300, 300});
        EXPECT_EQ(heard(), c.heard);
    }
}

TEST_F(ScreenLayerTest, BusyNodeClaimsAndIgnoresTouchesWhileItRunsAnAction) {
    TestScreen* screen = run(kAllInput, "screen", true);
    screen->makeBusy(0.5f);
    tapNow({40, 50});
    // The point is still recorded; the screen's own logic does not run.
    EXPECT_EQ(screen->point(), Vec2(40, 50));
    // The down was claimed on the screen's behalf without calling its handler, and because it was
    // claimed the up still arrives. Handlers for the up must therefore cope with having seen no
    // down.
    EXPECT_EQ(heard(), strings({"screen up"}));
    EXPECT_TRUE(screen->isBusy());

    loop->wait(0.5);
    EXPECT_FALSE(screen->isBusy());
    tapNow({40, 50});
    EXPECT_EQ(heard(), strings({"screen down", "screen up"}));
}

// A busy popup must still shield what lies below it. Its down is claimed silently and swallowed,
// so "below" hears nothing and the only entry is the popup's own up.
TEST_F(ScreenLayerTest, BusyClaimSwallowsOnASwallowingScreen) {
    TestScreen* below = run(kAllInput, "below");
    TestScreen* popup = makeScreen({.style = InputStyle::AllInput, .swallowsTouches = true}, "popup", true);
    below->addChild(popup, 100);
    popup->makeBusy(1.0f);
    tapNow({10, 10});
    EXPECT_EQ(heard(), strings({"popup up"}));
}

TEST_F(ScreenLayerTest, TouchPointIsInTheLayersOwnCoordinates) {
    TestScreen* screen = run(kAllInput);
    // Squeezed about its centre, as the tall layout does: layer y 900 is drawn at 512 + 0.8 (900 - 512).
    screen->setScaleY(0.8f);
    // Gives y = 512 + 0.8 * 388 = 822.4 on screen, which the screen must turn back into 900.
    Vec2 onScreen(384.0f, 512.0f + 0.8f * (900.0f - 512.0f));
    loop->touchDown(onScreen);
    loop->frames(1);
    EXPECT_NEAR(screen->point().x, 384.0f, 1e-3f);
    EXPECT_NEAR(screen->point().y, 900.0f, 1e-3f);

    // Moves and the end are converted the same way, also when the scene is shrunk for a banner.
    screen->getParent()->setScaleY(0.91f);
    loop->touchMove(onScreen);
    loop->frames(1);
    // The scene's scale multiplies the layer's: 0.8 * 0.91 = 0.728, and 310.4 / 0.728 is about
    // 426.4, so the same finger position now means y of about 938.4. A conversion that knew only
    // the layer's own scale would still say 900.
    EXPECT_NEAR(screen->point().y, 512.0f + (onScreen.y - 512.0f) / (0.8f * 0.91f), 1e-2f);
    EXPECT_EQ(heard(), strings({"screen down", "screen move"}));
}

TEST_F(ScreenLayerTest, TouchUpAndCancelWriteTheirDebugLines) {
    struct Case {
        ScreenInput input;
        Vec2 at;
        const char* line; // null: no line
    };
    // Coordinates are rounded to the nearest whole number, as 383.6 giving 384 and 7.2 giving 7
    // show. The padded form fills each number to three characters, so 5 and 70 become "  5" and "
    // 70".
    const std::vector<Case> cases = {
        {{.touchUpLog = TouchUpLog::Plain}, {383.6f, 7.2f}, "Vec2(384,7)"},
        {{.touchUpLog = TouchUpLog::Padded}, {5.0f, 70.0f}, "Vec2(  5, 70)"},
        {{.touchUpLog = TouchUpLog::None}, {5.0f, 70.0f}, nullptr},
    };
    for (const Case& c : cases) {
        director().reset();
        run(c.input);
        events().mark();
        tapNow(c.at);
        const stage::Event* line = events().find("log", {"screen"});
        if (c.line) {
            // The assertion ends the test on a missing line, so the null pointer is not used
            // below.
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->field("text")->text(), c.line);
        } else {
            EXPECT_EQ(line, nullptr);
        }
    }
}

TEST_F(ScreenLayerTest, TouchCancelLogsOnlyWhereTheClassSaysSo) {
    for (CancelHandling cancel : {CancelHandling::Log, CancelHandling::Ignore, CancelHandling::Unbound}) {
        director().reset();
        run({.style = InputStyle::AllInput, .cancel = cancel});
        events().mark();
        loop->touchDown({1, 1});
        loop->touchCancel({1, 1});
        loop->frames(1);
        bool logged = events().find("log", {"screen", "touch cancelled"}) != nullptr;
        // Compares both ways: the line must be there for Log and must be absent for the other two.
        EXPECT_EQ(logged, cancel == CancelHandling::Log);
    }
}

TEST_F(ScreenLayerTest, TouchMethodHoldsInputForTheDelayAndARepeatPushesItBack) {
    // The own touch listener.
    TestScreen* flag = run(kListenerFlag);
    flag->Touch_Method(1.0f);
    EXPECT_FALSE(flag->touchListener()->isEnabled());
    loop->wait(0.5);
    // The second call comes 0.5 s into the first hold and moves its end from 1.0 s to 1.5 s. The
    // check at 1.25 s would find the listener on if the first hold still counted, and at 1.55 s it
    // must be on.
    flag->Touch_Method(1.0f);
    loop->wait(0.75);
    EXPECT_FALSE(flag->touchListener()->isEnabled());
    loop->wait(0.3);
    EXPECT_TRUE(flag->touchListener()->isEnabled());

    // The whole program's input, for the screen that asks for it.
    director().reset();
    TestScreen* global = run({.style = InputStyle::AllInput, .touchMethodSwitchesAllInput = true});
    // Checked on both sides of the 1.5 s end: still off at 1.4 s and on again at 1.6 s.
    global->Touch_Method(1.5f);
    EXPECT_FALSE(dispatcher().isEnabled());
    loop->wait(1.4);
    EXPECT_FALSE(dispatcher().isEnabled());
    loop->wait(0.2);
    EXPECT_TRUE(dispatcher().isEnabled());

    // Elsewhere a busy spell.
    director().reset();
    // Made with a busy node, since in this style the hold is an action on that node. Dispatcher
    // input stays on, and the screen itself ignores new touches.
    TestScreen* busy = run(kAllInput, "screen", true);
    busy->Touch_Method(0.5f);
    EXPECT_TRUE(dispatcher().isEnabled());
    EXPECT_TRUE(busy->isBusy());
    loop->wait(0.5);
    EXPECT_FALSE(busy->isBusy());
}

TEST_F(ScreenLayerTest, TouchOnAndOffFollowTheStyle) {
    TestScreen* all = makeScreen(kAllInput);
    all->TouchOff();
    EXPECT_FALSE(dispatcher().isEnabled());
    all->TouchOn();
    EXPECT_TRUE(dispatcher().isEnabled());

    TestScreen* flag = makeScreen(kListenerFlag);
    flag->TouchOff();
    // The dispatcher staying on is the point here: this style switches only its own listener,
    // where the one above switches input for the whole program.
    EXPECT_TRUE(dispatcher().isEnabled());
    EXPECT_FALSE(flag->touchListener()->isEnabled());
    flag->TouchOn();
    EXPECT_TRUE(flag->touchListener()->isEnabled());
}

TEST_F(ScreenLayerTest, FailedBuildGivesNoLayerAndAnEmptyScene) {
    BrokenScreen::destroyed = 0;
    // Checked before createScene, which makes a second attempt and would add to the count of
    // destroyed screens.
    EXPECT_EQ(BrokenScreen::create(), nullptr);
    EXPECT_EQ(BrokenScreen::destroyed, 1);
    stage::Scene* scene = BrokenScreen::createScene();
    ASSERT_NE(scene, nullptr);
    // A failed layer does not make the scene factory fail: the caller still gets a scene, only
    // with nothing in it.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ScreenLayerTest, SceneFactoryHoldsTheLayerAndTheSceneEventNamesItsClass) {
    TestScreen::nextInput = kAllInput;
    stage::Scene* scene = TestScreen::createScene();
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    // The name is that of the C++ class and not the label the test screen writes in the list. The
    // scene event below is found by the same name.
    EXPECT_EQ(scene->getChildren()[0]->className(), "TestScreen");
    director().runWithScene(scene);
    EXPECT_NE(events().find("scene", {"TestScreen"}), nullptr);
}

// Each class of the game against its row of the screen table: input style, swallowing, what a touch
// cancel does, the touch-up line, and which input Touch_Method holds. The rows' behaviour is proved by
// the tests above.
TEST_F(ScreenLayerTest, EveryScreenClassTakesItsInputAsTheTableSays) {
    using S = InputStyle;
    using C = CancelHandling;
    using U = TouchUpLog;
    struct Row {
        const char* name;
        // Each class has its own create with its own return type; wrapping them as functions
        // returning the base pointer lets one loop build them all.
        std::function<ScreenLayer*()> create;
        S style;
        bool swallows;
        C cancel;
        U touchUp;
        // False unless a row says otherwise, so only the exception, WhellPlayArea, has to spell it
        // out.
        bool touchMethodAllInput = false;
    };
    const std::vector<Row> table = {
        {"LoadingScreen", LoadingScreen::create, S::ListenerFlag, false, C::Unbound, U::Plain},
        {"Main_Screen", Main_Screen::create, S::AllInput, false, C::Log, U::None},
        {"moregame", moregame::create, S::ListenerFlagTouchOnly, false, C::Unbound, U::None},
        {"WebPoster", WebPoster::create, S::ListenerFlag, true, C::Unbound, U::None},
        {"Main_Screen1", Main_Screen1::create, S::AllInput, false, C::Ignore, U::Padded},
        {"MainLevleScreen", MainLevleScreen::create, S::ListenerFlag, false, C::Unbound, U::Plain},
        {"LevelScreenWhell", LevelScreenWhell::create, S::AllInput, false, C::Log, U::None},
        {"Level_screen", Level_screen::create, S::AllInput, false, C::Log, U::None},
        {"settingpenal", settingpenal::create, S::AllInput, false, C::Log, U::None},
        {"HelloWorld", HelloWorld::create, S::AllInput, false, C::Ignore, U::Padded},
        {"Levle_Screen", Levle_Screen::create, S::AllInput, false, C::Ignore, U::Padded},
        {"PlayArea", PlayArea::create, S::AllInput, true, C::Log, U::None},
        {"WhellPlayArea", WhellPlayArea::create, S::AllInput, true, C::Ignore, U::None, true},
        {"Crsy_Circle", Crsy_Circle::create, S::AllInput, false, C::Ignore, U::None},
        {"Make_NEW_Beard", Make_NEW_Beard::create, S::AllInput, false, C::Log, U::None},
        {"Dressup_Boy", Dressup_Boy::create, S::AllInput, false, C::Log, U::None},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        // Set again for every row, so that each screen is built with the same value whatever the
        // previous one did to this global.
        WhichLevel = 1;
        ScreenLayer* layer = row.create();
        // Stops the whole test at the first class that cannot be built, so the rows after it are
        // not checked in that run.
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->className(), row.name);
        const ScreenInput& input = layer->input();
        EXPECT_EQ(input.style, row.style);
        EXPECT_EQ(input.swallowsTouches, row.swallows);
        EXPECT_EQ(input.cancel, row.cancel);
        EXPECT_EQ(input.touchUpLog, row.touchUp);
        EXPECT_EQ(input.touchMethodSwitchesAllInput, row.touchMethodAllInput);
        // Clears the director between rows, so that no screen is built on what the one before left
        // there.
        director().reset();
    }
}

} // namespace
