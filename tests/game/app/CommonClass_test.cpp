/*
 * Calls the game's static helpers and checks what they leave behind in four shared places: the
 * recording host, the event log, the settings store and the director. The fixture resets these
 * before each test and points the store at a file of its own. Tests then compare the store in
 * memory with what a second reader finds in the file, which tells a value that was only set from
 * one that was also flushed. Those about scaling first run a scene, since the ratio is applied to
 * whichever scene is running.
 */
#include "app/CommonClass.h"

#include "app/game_state.h"

#include "engine/support/settings_file.h"

#include "engine/base/event_log.h"
#include "engine/core/director.h"
#include "engine/platform/host_calls.h"
#include "engine/platform/recording_host.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/view.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using stage::Director;
using stage::EventLog;
using stage::HostArgument;
using stage::SettingsStore;

class CommonClassTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventLog::shared().reset();
        Director::shared().reset();
        resetGameState();
        // Process id and test name together keep runs in parallel from sharing a settings file.
        m_path = std::filesystem::path(::testing::TempDir()) /
                 (std::string("common_class_") + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".settings");
        stage::test::removeSettingsFile(m_path);
        SettingsStore::shared().open(m_path.string());
        // The shared pointer refers to a member of this fixture, so TearDown has to clear it
        // before the fixture is destroyed.
        stage::HostCalls::setShared(&m_host);
    }

    void TearDown() override {
        stage::HostCalls::setShared(nullptr);
        Director::shared().reset();
        // Moves the store off the file before the file is deleted below.
        SettingsStore::shared().openInMemory();
        EventLog::shared().reset();
        stage::test::removeSettingsFile(m_path);
    }

    // What another launch would read from the file.
    SettingsStore::Values stored() const { return stage::test::storedValues(m_path); }

    stage::Scene* runScene() {
        stage::Scene* scene = stage::Scene::create();
        scene->addChild(stage::Layer::create());
        Director::shared().runWithScene(scene);
        return scene;
    }

    stage::RecordingHost m_host;
    std::filesystem::path m_path;
};

struct OutgoingCall {
    const char* name;
    std::function<void()> call;
    const char* classPath;
    const char* method;
    // A JVM method descriptor: "(I)V" takes one int and returns nothing, "()V" takes nothing.
    const char* signature;
    std::vector<HostArgument> arguments;
};

TEST_F(CommonClassTest, EachCallReachesItsHostMethod) {
    const std::vector<OutgoingCall> table = {
        {"FullAd", CommonClass::FullAd, HostActivityClassName, "displayInterstitial", "()V", {}},
        {"ShowBannerAd", CommonClass::ShowBannerAd, HostActivityClassName, "showAd", "()V", {}},
        {"HideBannerAd", CommonClass::HideBannerAd, HostActivityClassName, "hideAd", "()V", {}},
        {"VideoAd", CommonClass::VideoAd, HostActivityClassName, "ShowRewardedVideo", "()V", {}},
        {"ExitPopup", CommonClass::ExitPopup, HostActivityClassName, "ExitPopup", "()V", {}},
        {"Vibrate", [] { CommonClass::Vibrate(60); }, HostHelperClassName, "vibrate", "(I)V", {60}},
        {"CancelVibrate", CommonClass::CancelVibrate, HostHelperClassName, "cancelVibrate", "()V", {}},
    };
    // If both names were equal, the classPath check below could not tell a call sent to the wrong
    // class.
    EXPECT_STRNE(HostActivityClassName, HostHelperClassName);
    for (const OutgoingCall& row : table) {
        SCOPED_TRACE(row.name);
        std::size_t before = m_host.calls().size();
        row.call();
        // Stops here on failure, as back() on an empty list is undefined. Asking for exactly one
        // more call also rules out a second, unwanted one.
        ASSERT_EQ(m_host.calls().size(), before + 1);
        const auto& call = m_host.calls().back();
        EXPECT_EQ(call.classPath, row.classPath);
        EXPECT_EQ(call.method, row.method);
        EXPECT_EQ(call.signature, row.signature);
        EXPECT_EQ(call.arguments, row.arguments);
    }
    EXPECT_TRUE(EventLog::shared().find("vibrate", {"60"}));
}

TEST_F(CommonClassTest, BannerFlagFollowsTheCallsEvenWithoutAHostMethod) {
    CommonClass::HideBannerAd();
    EXPECT_FALSE(CommonClass::isAdShowing);
    CommonClass::ShowBannerAd();
    EXPECT_TRUE(CommonClass::isAdShowing);

    // From here on the host has neither method: the flag still turns, and the count stays at the
    // two calls made above.
    m_host.removeMethod("showAd");
    m_host.removeMethod("hideAd");
    CommonClass::HideBannerAd();
    EXPECT_FALSE(CommonClass::isAdShowing);
    CommonClass::ShowBannerAd();
    EXPECT_TRUE(CommonClass::isAdShowing);
    EXPECT_EQ(m_host.calls().size(), 2u);
}

TEST_F(CommonClassTest, VideoDoneOnlyLogsAndFlushes) {
    WhichLevel = 3;
    SettingsStore::shared().setIntegerForKey("key1", 12);
    // The value is only in memory so far, which lets the check after VideoDone prove that it
    // flushed.
    ASSERT_TRUE(stored().empty());

    CommonClass::VideoDone();

    ASSERT_EQ(EventLog::shared().events().size(), 1u);
    const stage::Event& line = EventLog::shared().events()[0];
    EXPECT_EQ(line.kind, "log");
    ASSERT_TRUE(line.field("text"));
    EXPECT_EQ(line.field("text")->text(), "videoaddone 3");
    // The earlier write reached the file; nothing else was written, no reward granted.
    EXPECT_EQ(stored(), (SettingsStore::Values{{"key1", 12}}));
    // Memory is checked as well, because a value set after the flush would not show in the file.
    EXPECT_EQ(SettingsStore::shared().allValues(), (SettingsStore::Values{{"key1", 12}}));
    EXPECT_EQ(WhichLevel, 3);
    EXPECT_TRUE(m_host.calls().empty());
}

TEST_F(CommonClassTest, VideoFailShowsTheMessageBox) {
    CommonClass::VideoFail();
    ASSERT_EQ(EventLog::shared().count("message-box"), 1u);
    EXPECT_TRUE(EventLog::shared().find("message-box", {"", "Video Ads not available!"}));
    EXPECT_TRUE(m_host.calls().empty());
}

TEST_F(CommonClassTest, PauseAndResumeTouchOnlyTheLoop) {
    CommonClass::Pause();
    EXPECT_TRUE(Director::shared().isPaused());
    CommonClass::Resume();
    EXPECT_FALSE(Director::shared().isPaused());
    // Sound effects and music would show up as events.
    EXPECT_TRUE(EventLog::shared().events().empty());
}

TEST_F(CommonClassTest, ScaleMyViewFalseTouchesNothing) {
    stage::Scene* scene = runScene();
    CommonClass::ScaleMyView(false);
    EXPECT_TRUE(SettingsStore::shared().allValues().empty());
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(scene->getScaleY(), 1.0f);
}

TEST_F(CommonClassTest, ScaleMyViewTrueShrinksOnlyTheRunningScene) {
    stage::Scene* first = runScene();
    stage::Node* layer = first->getChildren()[0].get();

    CommonClass::ScaleMyView(true);

    EXPECT_FLOAT_EQ(first->getScaleY(), 0.91f);
    EXPECT_EQ(first->getScaleX(), 1.0f);
    EXPECT_EQ(layer->getScaleY(), 1.0f);
    // Read from the file, so ScaleMyView has to flush as well as set both keys.
    EXPECT_EQ(stored(), (SettingsStore::Values{{kAdScaleRatioKey, 0.91f}, {kIsAdLoadedKey, true}}));

    stage::Scene* next = stage::Scene::create();
    Director::shared().replaceScene(next);
    // The replacement takes effect in the loop, so a frame is run before next is expected to be
    // the running scene.
    Director::shared().mainLoop(1.0f / 60.0f);
    ASSERT_EQ(Director::shared().runningScene(), next);
    // The new scene starts unscaled; only the stored ratio carries over.
    EXPECT_EQ(next->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(SettingsStore::shared().getFloatForKey(kAdScaleRatioKey), 0.91f);
}

TEST_F(CommonClassTest, ScaleMyViewWithoutASceneOnlyStoresTheBanner) {
    CommonClass::ScaleMyView(true);
    // No ratio is stored, as there was no scene to scale.
    EXPECT_EQ(SettingsStore::shared().allValues(), (SettingsStore::Values{{kIsAdLoadedKey, true}}));
}

TEST_F(CommonClassTest, RatioFollowsTheWindowShape) {
    struct Case {
        stage::Size design;
        float ratio;
    };
    // Taller than wide gives 0.91 and wider than tall 0.85; the square goes with the tall ones.
    for (const Case& c : {Case{{768, 1024}, 0.91f}, Case{{1024, 768}, 0.85f}, Case{{800, 800}, 0.91f}}) {
        SCOPED_TRACE(testing::Message() << c.design.width << "x" << c.design.height);
        // Drops the scene and view of the row before, so that each ratio comes from its own
        // window.
        Director::shared().reset();
        auto view = std::make_unique<stage::View>("Quillmere");
        view->setDesignResolutionSize(c.design);
        Director::shared().setView(std::move(view));
        stage::Scene* scene = runScene();
        CommonClass::scaleMyView();
        EXPECT_FLOAT_EQ(scene->getScaleY(), c.ratio);
        // at() throws if the key is missing, and comparing whole Values checks that a float was
        // stored, not just an equal number.
        EXPECT_EQ(stored().at(kAdScaleRatioKey), SettingsStore::Value(c.ratio));
    }
}

} // namespace
