/*
 * Launches the real application object on a headless loop and checks the state it leaves in the
 * view, the director, the settings file, the log and the game's globals. Each fixture test
 * prepares what should exist beforehand, such as a host's view or an earlier run's file, and then
 * calls launch, which opens the store and starts the app. One test goes on to send the app to the
 * background and back. The last test does without the fixture and covers how one application
 * instance takes over from another.
 */
#include "app/GameApplication.h"

#include "app/game_state.h"

#include "engine/support/settings_file.h"

#include "engine/backend/headless/headless_loop.h"
#include "engine/base/event_log.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/platform/application.h"
#include "engine/platform/audio.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/recording_audio.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/view.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

using stage::Director;
using stage::EventLog;
using stage::SettingsStore;

class GameApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::shared().reset();
        EventLog::shared().reset();
        resetGameState();
        m_path = std::filesystem::path(::testing::TempDir()) /
                 (std::string("game_application_") + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".settings");
        stage::test::removeSettingsFile(m_path);
        stage::Audio::setShared(&m_audio);
        m_loop = std::make_unique<stage::HeadlessLoop>();
    }

    void TearDown() override {
        m_loop.reset();
        Director::shared().reset();
        stage::EventDispatcher::shared().removeAllListeners();
        stage::Audio::setShared(nullptr);
        SettingsStore::shared().openInMemory();
        // One test points this at its own audio folder; the setting is shared, so it is put back
        // here for all.
        stage::FileUtils::shared().setAssetFolder(".");
        EventLog::shared().reset();
        resetGameState();
        stage::test::removeSettingsFile(m_path);
    }

    // A store file as an earlier run left it.
    void storeFromEarlierRun(float adScaleRatio, bool adLoaded) {
        // That run has ended and let go of the file.
        SettingsStore::shared().openInMemory();
        // A store of its own, so nothing held by the shared store gets into the file.
        SettingsStore earlier;
        earlier.open(m_path.string());
        earlier.setFloatForKey(kAdScaleRatioKey, adScaleRatio);
        earlier.setBoolForKey(kIsAdLoadedKey, adLoaded);
        earlier.setIntegerForKey("PosterNo", 1);
        // In a helper, ASSERT only leaves the helper; the test itself goes on, though marked as
        // failed.
        ASSERT_TRUE(earlier.flush());
    }

    // What the next launch would read from the file.
    SettingsStore::Values stored() const { return stage::test::storedValues(m_path); }

    bool launch() {
        // Opened before launching, since the launch itself writes its keys to the shared store.
        SettingsStore::shared().open(m_path.string());
        return m_loop->launch(m_app);
    }

    GameApplication m_app;
    stage::RecordingAudio m_audio;
    std::unique_ptr<stage::HeadlessLoop> m_loop;
    std::filesystem::path m_path;
};

TEST_F(GameApplicationTest, LaunchSetsUpTheViewTheLoopAndTheTallLayout) {
    // Each of these three settings gets a value other than the expected one, so a launch that left
    // it alone would fail below.
    stage::View::setContextAttributes({5, 6, 5, 0, 16, 0, 4});
    Director::shared().setDisplayStats(true);
    Director::shared().setAnimationInterval(1.0 / 30.0);

    ASSERT_TRUE(launch());

    EXPECT_EQ(stage::View::contextAttributes(), (stage::ContextAttributes{8, 8, 8, 8, 24, 8, 0}));
    stage::View* view = Director::shared().view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title(), "Quillmere");
    EXPECT_EQ(view->designResolutionSize(), (stage::Size{768.0f, 1024.0f}));
    EXPECT_FALSE(Director::shared().isDisplayStats());
    EXPECT_DOUBLE_EQ(Director::shared().animationInterval(), 1.0 / 60.0);
    EXPECT_TRUE(isIphone5);
    EXPECT_EQ(i5_Height, 120);
}

TEST_F(GameApplicationTest, AViewTheHostMadeIsKeptAndStretchedOverItsWindow) {
    struct Case {
        stage::Size window;
        float scaleX;
        float scaleY;
    };
    // The two axes scale on their own: 1080 / 768 = 1.40625 and 2160 / 1024 = 2.109375 for the
    // first window, 2 and 2 for the second.
    const Case cases[] = {{{1080.0f, 2160.0f}, 1080.0f / 768.0f, 2160.0f / 1024.0f},
                          {{1536.0f, 2048.0f}, 2.0f, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.width);
        Director::shared().reset();
        // Has to be set before the launch, which makes a view of its own when the director has
        // none.
        Director::shared().setView(std::make_unique<stage::View>("host window", c.window));
        stage::View* hostView = Director::shared().view();

        ASSERT_TRUE(launch());

        ASSERT_EQ(Director::shared().view(), hostView);
        EXPECT_EQ(hostView->title(), "host window");
        EXPECT_FLOAT_EQ(hostView->scaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(hostView->scaleY(), c.scaleY);
        // The design area's top-right corner lands on the window's top-right pixel.
        stage::Vec2 corner = hostView->designToWindow({768.0f, 1024.0f});
        EXPECT_FLOAT_EQ(corner.x, c.window.width);
        // Design y counts up from the bottom and window y down from the top, so 1024 becomes 0.
        EXPECT_FLOAT_EQ(corner.y, 0.0f);
        EXPECT_EQ(i5_Height, 120);
        EXPECT_TRUE(isIphone5);
    }
}

TEST_F(GameApplicationTest, EveryLaunchStoresAndFlushesTheTwoHostKeys) {
    // Fresh install, then a launch after a run that had a banner.
    ASSERT_TRUE(launch());
    SettingsStore::Values fresh = stored();
    // These two stop the test early, as at() below would throw on a missing key.
    ASSERT_TRUE(fresh.contains(kAdScaleRatioKey));
    ASSERT_TRUE(fresh.contains(kIsAdLoadedKey));
    EXPECT_EQ(std::get<float>(fresh.at(kAdScaleRatioKey)), 1.0f);
    EXPECT_EQ(std::get<bool>(fresh.at(kIsAdLoadedKey)), false);

    // Ends the first launch before the file is rewritten, so that the second starts with a new
    // loop and a reset director, as a new process would.
    m_loop.reset();
    Director::shared().reset();
    m_loop = std::make_unique<stage::HeadlessLoop>();
    // Both values differ from what a launch writes, 1 and false, so finding those afterwards shows
    // they were overwritten.
    storeFromEarlierRun(0.91f, true);
    ASSERT_TRUE(launch());
    SettingsStore::Values later = stored();
    EXPECT_EQ(std::get<float>(later.at(kAdScaleRatioKey)), 1.0f);
    EXPECT_EQ(std::get<bool>(later.at(kIsAdLoadedKey)), false);
    // Other keys are left as they were.
    EXPECT_EQ(std::get<int>(later.at("PosterNo")), 1);
}

TEST_F(GameApplicationTest, TheLoadingScreenIsTheFirstSceneWithNoTransition) {
    ASSERT_TRUE(launch());
    // Entered during launching, before any frame.
    EXPECT_EQ(Director::shared().lastEnteredSceneName(), "LoadingScreen");
    EXPECT_EQ(Director::shared().transition(), nullptr);
    const stage::Event* entered = EventLog::shared().find("scene");
    ASSERT_NE(entered, nullptr);
    EXPECT_TRUE(entered->matches("scene", {"LoadingScreen"}));
    EXPECT_EQ(EventLog::shared().count("scene"), 1u);
}

TEST_F(GameApplicationTest, BackgroundHoldsTheLoopMusicAndEffectsAndForegroundResumesThem) {
    stage::FileUtils::shared().setAssetFolder(QUILLMERE_TEST_DATA "/audio");
    ASSERT_TRUE(launch());
    m_audio.playMusic("beep.mp3", true);
    unsigned loop = m_audio.playEffect("beep.mp3", true, 1.0f, 0.0f, 1.0f);
    stage::Node* probe = Director::shared().runningScene();
    ASSERT_NE(probe, nullptr);
    int fired = 0;
    // Counts frames through the scene's own schedule. The callback refers to the local variable
    // fired, so no frame may run after the test body ends.
    probe->schedule([&](float) { ++fired; }, "probe");
    m_loop->frames(2);
    ASSERT_EQ(fired, 2);

    m_loop->enterBackground();
    EXPECT_TRUE(Director::shared().isPaused());
    EXPECT_TRUE(m_audio.musicPaused());
    EXPECT_TRUE(m_audio.playingEffects().at(loop).paused);
    m_loop->frames(30);
    // Still 2 after 30 more frames; a loop that kept running would have reached 32.
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(Director::shared().lastEnteredSceneName(), "LoadingScreen");

    // The music flag of the game is not asked: what was paused plays on.
    Music = false;
    m_loop->enterForeground();
    EXPECT_FALSE(Director::shared().isPaused());
    EXPECT_FALSE(m_audio.musicPaused());
    EXPECT_EQ(m_audio.musicFile(), "beep.mp3");
    EXPECT_FALSE(m_audio.playingEffects().at(loop).paused);
    // The count goes on by one, not by the 30 frames missed: nothing is caught up.
    m_loop->frames(1);
    EXPECT_EQ(fired, 3);
}

TEST(GameApplicationEntryPoint, ANewInstanceIsStoredBeforeTheOldOneGoes) {
    // There is no fixture to clear the shared log, so the test does it by hand at both ends; the
    // count of lines below depends on it.
    EventLog::shared().reset();
    applicationMain();
    GameApplication* first = theApplication();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(stage::Application::shared(), first);

    applicationMain();
    GameApplication* second = theApplication();
    // With both alive for a moment their addresses must differ; had the old one been freed first,
    // the new one might have got the same address.
    EXPECT_NE(second, first);
    // The old instance was destroyed after the new one took the slot, so it did not clear it.
    EXPECT_EQ(stage::Application::shared(), second);

    std::size_t lines = 0;
    for (const stage::Event& e : EventLog::shared().events())
        if (e.kind == "log" && e.field("tag") && e.field("tag")->text() == "main")
            ++lines;
    EXPECT_EQ(lines, 2u);
    EventLog::shared().reset();
}

} // namespace
