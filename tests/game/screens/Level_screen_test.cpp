/*
 * Exercises a hub of two pages, one at the shown position and the other parked 1000 units to the
 * side. WhichLevel picks the page on arrival, the arrows flip between the two, and a tap on the
 * page opens its scene. Most checks come in pairs around a delay, because flips and bounces have
 * to finish before their result can be seen.
 */
#include "screens/Level_screen.h"

#include "game/screens/navigation_fixture.h"

#include <gtest/gtest.h>

namespace {

using game::test::NavigationTest;
using stage::Vec2;

const Vec2 kShown(377, 520);
const Vec2 kBack(70, 447);
const Vec2 kForward(703, 447);

class SalonHubTest : public NavigationTest {
protected:
    // The device values are set after the base set-up, so that nothing done there can overwrite
    // them.
    void SetUp() override {
        NavigationTest::SetUp();
        isIphone5 = true;
        i5_Height = 120;
    }

    // WhichLevel is read when the scene is built, so it has to be written first.
    stage::Node* startHub(int whichLevel) {
        director().reset();
        WhichLevel = whichLevel;
        hub = start(Level_screen::createScene());
        loop->frames(1);
        return hub;
    }

    // Pages count from 0 and picture files from 1: page(0) looks for Levle_1.png.
    stage::Sprite* page(int p) const { return sprite(hub, "Levle_" + std::to_string(p + 1) + ".png"); }
    stage::Sprite* back() const { return sprite(hub, "priview.png"); }
    stage::Sprite* forward() const { return sprite(hub, "next.png"); }

    // The page shown, and the arrows that go with it.
    void expectPage(int p) const {
        EXPECT_EQ(page(p)->getPosition(), kShown);
        EXPECT_NE(page(1 - p)->getPosition(), kShown);
        // An arrow with nowhere to go is dimmed to 150. On page 0 that is the back arrow, on page
        // 1 the forward arrow.
        EXPECT_EQ(back()->getOpacity(), p == 0 ? 150 : 255);
        EXPECT_EQ(forward()->getOpacity(), p == 1 ? 150 : 255);
    }

    stage::Node* hub = nullptr;
};

TEST_F(SalonHubTest, ArrivalShowsThePageWhichLevelNamesAndPageZeroForAnythingElse) {
    // 2 and 3 are mini-game difficulties, 20 a puzzle level.
    for (int which : {0, 1, 2, 3, 20, -1}) {
        SCOPED_TRACE(which);
        startHub(which);
        // Only the exact value 1 selects the second page; 2, 3, 20 and -1 fall back to the first,
        // just as 0 does.
        int shown = which == 1 ? 1 : 0;
        expectPage(shown);
        // On arrival the hidden page waits on the right at 377 + 1000, even when it is page 0.
        EXPECT_EQ(page(1 - shown)->getPosition(), Vec2(1377, 520));
        // Whatever page came up, the lit arrow flips to the other and back again.
        Vec2 first = shown == 0 ? kForward : kBack;
        Vec2 second = shown == 0 ? kBack : kForward;
        tapAt(hub, first);
        loop->wait(1.0);
        expectPage(1 - shown);
        tapAt(hub, second);
        loop->wait(1.0);
        expectPage(shown);
    }
}

TEST_F(SalonHubTest, ForwardTwiceInQuickSuccessionFlipsOnce) {
    startHub(0);
    events().mark();
    tapAt(hub, kForward);
    loop->wait(0.5);
    // The second tap lands half a second into the flip. If it counted, there would be a second
    // sound.
    tapAt(hub, kForward);
    loop->wait(0.6);
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"tap sound.mp3"});
    expectPage(1);
    // The page that left went the other way, to 377 - 1000 = -623.
    EXPECT_EQ(page(0)->getPosition(), Vec2(-623, 520));
    // Dimmed now: another tap does nothing.
    tapAt(hub, kForward);
    loop->wait(1.0);
    expectPage(1);
}

TEST_F(SalonHubTest, PageTapSparklesAndOpensItsSceneAfterTheBounce) {
    struct Case {
        int page;
        const char* scene;
    };
    for (const Case& c : {Case{1, "Dressup_Boy"}, Case{0, "Make_NEW_Beard"}}) {
        SCOPED_TRACE(c.scene);
        startHub(c.page);
        events().mark();
        tapAt(hub, kShown);
        loop->frames(1);
        // The page number is stored at the tap, before the bounce is over and the next scene is
        // built.
        EXPECT_EQ(WhichLevel, c.page);
        EXPECT_NE(events().find("sound", {"particle 1.mp3"}), nullptr);
        EXPECT_LT(page(c.page)->getScale(), 1.0f);
        loop->wait(0.35);
        // One frame and 0.35 s after the tap the bounce is still running; the next 0.05 s carries
        // it past 0.4 s and the fade begins.
        EXPECT_EQ(director().transition(), nullptr);
        loop->wait(0.05);
        expectFadeTo(c.scene, 1.0f);
    }
}

TEST_F(SalonHubTest, HomeAndBackKeyLeadToTheTitleScreen) {
    startHub(0);
    tapAt(hub, {71.0f, 1062.0f});
    loop->frames(1);
    // The home button keeps input on and fades only after its bounce, while the back key below
    // turns input off and fades within one frame.
    EXPECT_TRUE(dispatcher().isEnabled());
    loop->wait(0.4);
    expectFadeTo("Main_Screen", 1.0f);

    startHub(0);
    loop->backKey();
    loop->frames(1);
    EXPECT_FALSE(dispatcher().isEnabled());
    expectFadeTo("Main_Screen", 1.0f);
}

TEST_F(SalonHubTest, MiniGamesButtonSpinsAndLeadsToTheModeSelectEvenWhileBusy) {
    startHub(0);
    stage::Sprite* spinner = sprite(hub, "playarea_circle_3.png");
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getParent()->getPosition(), Vec2(699, 1078));
    EXPECT_EQ(spinner->getParent()->getTag(), 1);
    // A second after the start: half a turn.
    loop->frames(59);
    // startHub has already run one frame, so these 59 make 60, which is one second.
    EXPECT_NEAR(spinner->getRotation(), 180.0f, 0.5f);

    // The flip's lock holds the layer's touches, not the button's.
    tapAt(hub, kForward);
    loop->frames(1);
    tapAt(hub, {699.0f, 1078.0f});
    loop->frames(1);
    expectFadeTo("Main_Screen1", 1.0f);
}

} // namespace
