/*
 * Drives the mode select screen through the headless loop and checks what its first build, its
 * buttons and the back key leave behind. The tap tests build the scene, mark the event log, tap in
 * the layer's own coordinates, then step frames and read the sounds, the global flags and the
 * running fade. Stored settings and globals outlive a scene within one test, so a second build
 * shows what the first one kept.
 */
#include "screens/Main_Screen1.h"

#include "game/screens/navigation_fixture.h"

#include "engine/platform/settings_store.h"

#include <gtest/gtest.h>

namespace {

using game::test::NavigationTest;
using stage::Vec2;

class ModeSelectTest : public NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        // The base call resets the game globals, so the flag has to be set after it.
        isIphone5 = true;
    }

    stage::Node* startModeSelect() {
        // Tests call this again while the last scene or its fade is still running, so the director
        // starts over first; globals and stored settings stay as they were.
        director().reset();
        screen = start(Main_Screen1::createScene());
        // The mode buttons grow in from nothing first.
        loop->wait(1.5);
        return screen;
    }

    std::size_t buttonTaps() const {
        std::size_t n = 0;
        for (const std::string& file : soundsSinceMark())
            n += file == "Tap Button SFX.mp3";
        return n;
    }

    static stage::SettingsStore& store() { return stage::SettingsStore::shared(); }

    stage::Node* screen = nullptr;
};

TEST_F(ModeSelectTest, FirstBuildWritesTheStartingProgressOnce) {
    startModeSelect();
    EXPECT_TRUE(store().getBoolForKey("fist_time"));
    for (int k = 0; k < 20; ++k) {
        int lock = k == 0 ? 0 : 500;
        EXPECT_EQ(store().getIntegerForKey(levelOpenKey(k)), lock) << k;
        EXPECT_EQ(store().getIntegerForKey(levelOpenTimerKey(k)), lock) << k;
        EXPECT_FLOAT_EQ(store().getFloatForKey(levelCompletTimerKey(k)), 500.0f) << k;
    }
    // One first-run flag plus three keys for 20 levels: 1 + 3 * 20 = 61. An extra or missing key
    // shows up here.
    EXPECT_EQ(store().allValues().size(), 61u);

    // Progress made since is left alone by the next build.
    store().setIntegerForKey(levelOpenKey(3), 0);
    store().setFloatForKey(levelCompletTimerKey(2), 17.0f);
    startModeSelect();
    EXPECT_EQ(store().getIntegerForKey(levelOpenKey(3)), 0);
    EXPECT_FLOAT_EQ(store().getFloatForKey(levelCompletTimerKey(2)), 17.0f);
    EXPECT_EQ(store().getIntegerForKey(levelOpenKey(4)), 500);
}

TEST_F(ModeSelectTest, EachButtonLeavesOnceAndASecondTapDoesNothing) {
    struct Case {
        Vec2 button;
        const char* scene;
        bool master;
        bool inputOff;
    };
    const Vec2 normal(348, 684), master(348, 410), home(80, 1070);
    for (const Case& c : {Case{normal, "Levle_Screen", false, true}, Case{master, "Levle_Screen", true, true},
                          Case{home, "LoadingScreen", false, false}}) {
        SCOPED_TRACE(c.scene);
        // Set to true beforehand so that the check after the build proves the build cleared it;
        // the master button then sets it again.
        timer_work = true;
        startModeSelect();
        EXPECT_FALSE(timer_work);
        events().mark();
        tapAt(screen, c.button);
        loop->frames(1);
        EXPECT_EQ(dispatcher().isEnabled(), !c.inputOff);
        // Another mode button at once: off or busy, nothing happens.
        tapAt(screen, c.button == normal ? master : normal);
        loop->frames(1);
        EXPECT_EQ(buttonTaps(), 1u);
        EXPECT_EQ(timer_work, c.master);

        // Press 0.4 s, pause 0.5 s, then a 0.5 s fade.
        loop->wait(0.8);
        // The few frames already run plus 0.8 s stay short of 0.4 + 0.5 = 0.9 s; the next 0.1 s
        // passes it.
        EXPECT_EQ(director().lastEnteredSceneName(), "Main_Screen1");
        loop->wait(0.1);
        expectFadeTo(c.scene, 0.5f);
    }
}

TEST_F(ModeSelectTest, MiniGamesButtonLeavesAtOnceButNotAfterAnotherButtonsPress) {
    startModeSelect();
    stage::Sprite* button = sprite(screen, "MiniGameBtn.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getScale(), 1.5f);
    EXPECT_EQ(button->getLocalZOrder(), 10);
    events().mark();
    tapAt(screen, {639.0f, 1050.0f});
    loop->frames(1);
    EXPECT_EQ(buttonTaps(), 1u);
    expectFadeTo("MainLevleScreen", 1.0f);

    // Home leaves input on and the screen busy; its press already owns the way out, so the mini-games
    // button after it neither sounds nor leaves, and home's own fade is the only scene change.
    startModeSelect();
    tapAt(screen, {80.0f, 1070.0f});
    loop->frames(1);
    // Marked after home's press, so its own tap sound is not counted and 0 means the second button
    // stayed silent.
    events().mark();
    tapAt(screen, {639.0f, 1050.0f});
    loop->frames(1);
    EXPECT_EQ(buttonTaps(), 0u);
    EXPECT_EQ(director().transition(), nullptr);
    loop->wait(0.9);
    expectFadeTo("LoadingScreen", 0.5f);
}

TEST_F(ModeSelectTest, BackKeyFadesToTheLoadingScreenWithInputOff) {
    startModeSelect();
    loop->backKey();
    loop->frames(1);
    EXPECT_FALSE(dispatcher().isEnabled());
    expectFadeTo("LoadingScreen", 1.0f);
}

TEST_F(ModeSelectTest, HomeButtonVanishesForAnInstantEverySixSeconds) {
    // Started without the helper, whose 1.5 s wait would skip the zero scale checked below.
    stage::Node* layer = start(Main_Screen1::createScene());
    stage::Sprite* home = sprite(layer, "PlayareaHomeBtn.png");
    EXPECT_FLOAT_EQ(layer->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(sprite(layer, "MainscreenBg.png")->getScaleY(), 1.25f);
    EXPECT_EQ(home->getScale(), 0.0f);
    loop->wait(1.0);
    EXPECT_NEAR(home->getScale(), 1.0f, 1e-3f);
    // 0.5 + 0.5 + 5.0 s, then scale 0, and growing again right after.
    loop->frames(299);
    // 60 frames for the first second plus 299 make 359, one short of 6.0 s; the next one is the
    // 360th.
    EXPECT_NEAR(home->getScale(), 1.0f, 1e-3f);
    loop->frames(1);
    EXPECT_NEAR(home->getScale(), 0.0f, 1e-3f);
    loop->frames(2);
    EXPECT_GT(home->getScale(), 0.05f);
}

} // namespace
