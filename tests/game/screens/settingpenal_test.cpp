#include "screens/settingpenal.h"

#include "game/support/game_fixture.h"

#include "engine/core/transition.h"
#include "engine/platform/view.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using game::test::GameTest;
using stage::Vec2;

// A salon scene as far as the panel cares: it carries the panel at z 50, squeezes itself for the tall
// layout, runs an update and a timer, and its back key only switches input off.
class SalonStandIn : public Screen<SalonStandIn> {
public:
    SalonStandIn() : Screen({.style = InputStyle::AllInput, .cancel = CancelHandling::Log}) {}

    bool init() override {
        if (!ScreenLayer::init())
            return false;
        settting = settingpenal::create();
        addChild(settting, 50);
        scheduleUpdate();
        schedule([this](float) { ++ticks; }, "tick", 0.1f);
        setScaleY(0.8f);
        return true;
    }
    void update(float) override { ++updates; }

    int updates = 0;
    int ticks = 0;
    std::vector<std::string> heard;

protected:
    bool onTouchBegan(stage::Touch*) override {
        heard.push_back("down");
        return true;
    }
    void onBackKey() override {
        heard.push_back("back");
        TouchOff();
    }
};

class SettingPanelTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        addSounds({"tap sound.mp3", "tool loop.mp3"});
        addPicture("Menu.png", 100, 80);
        i5_Height = 120;
    }

    SalonStandIn* start() {
        stage::Scene* scene = SalonStandIn::createScene();
        director().runWithScene(scene);
        loop->frames(1);
        return static_cast<SalonStandIn*>(scene->getChildren().at(0).get());
    }

    static stage::Node* panel() { return settting; }

    static stage::Sprite* menuButton() {
        for (const auto& child : panel()->getChildren())
            if (auto* sprite = dynamic_cast<stage::Sprite*>(child.get());
                sprite && sprite->getImageName() == "Menu.png")
                return sprite;
        return nullptr;
    }

    // Where the button is seen: the salon layer squeezes the panel with it.
    static Vec2 onScreen(Vec2 panelPoint) { return {panelPoint.x, 512.0f + 0.8f * (panelPoint.y - 512.0f)}; }

    std::size_t tapSounds() const {
        std::size_t n = 0;
        for (const auto& e : events().events())
            if (e.kind == "sound" && e.field("file")->text() == "tap sound.mp3")
                ++n;
        return n;
    }
};

TEST_F(SettingPanelTest, MenuButtonSitsTopLeftAboveTheTallLayoutOffset) {
    struct Case {
        stage::Size window;
        int height;
        float y;
    };
    for (const Case& c : std::vector<Case>{{{768, 1024}, 120, 1074.0f},
                                           {{1080, 2160}, 120, 1074.0f},
                                           {{1024, 1024}, 120, 1074.0f},
                                           {{1024, 768}, 120, 818.0f},
                                           {{768, 1024}, 0, 954.0f}}) {
        director().reset();
        director().setView(std::make_unique<stage::View>("test", c.window));
        i5_Height = c.height;
        start();
        ASSERT_NE(menuButton(), nullptr);
        EXPECT_EQ(menuButton()->getPosition(), Vec2(80.0f, c.y)) << c.window.width << "x" << c.window.height;
        EXPECT_EQ(menuButton()->getScale(), 1.0f);
        EXPECT_EQ(panel()->getLocalZOrder(), 50);
    }
}

TEST_F(SettingPanelTest, MenuTapLeavesForTheLoadingScreenOneSecondLaterWithoutAFade) {
    SalonStandIn* salon = start();
    audio.playEffect("tool loop.mp3", true, 1.0f, 0.0f, 1.0f);
    loop->frames(10);
    int updates = salon->updates;
    int ticks = salon->ticks;
    ASSERT_GT(ticks, 0);

    events().mark();
    loop->tap(onScreen({80.0f, 1074.0f}));
    // The tap sound is started, then every effect is cut, in the same handler.
    EXPECT_EQ(kindsSinceMark({"sound", "stop-all-sounds"}),
              (std::vector<std::string>{"tap sound.mp3", "stop-all-sounds"}));
    EXPECT_TRUE(audio.playingEffects().empty());
    // The press pulse on the button; the claim does not keep the touch from the salon.
    EXPECT_GT(menuButton()->getScale(), 1.0f);
    EXPECT_EQ(salon->heard, std::vector<std::string>{"down"});

    loop->wait(0.5);
    // The salon's update and timers stopped with the tap.
    EXPECT_EQ(salon->updates, updates);
    EXPECT_EQ(salon->ticks, ticks);
    EXPECT_EQ(director().lastEnteredSceneName(), "SalonStandIn");

    loop->wait(0.5);
    EXPECT_EQ(director().lastEnteredSceneName(), "LoadingScreen");
    EXPECT_EQ(director().transition(), nullptr);
    const stage::Event* entered = events().find("scene", {"LoadingScreen"});
    ASSERT_NE(entered, nullptr);
    // The tap arrived with frame 12 (t = 0.2), whose tick already counts for the wait.
    EXPECT_NEAR(entered->t, 0.2 + 1.0 - 1.0 / 60.0, 1e-6);
}

TEST_F(SettingPanelTest, SecondTapWithinFiveSecondsDoesNothing) {
    start();
    loop->tap(onScreen({80.0f, 1074.0f}));
    loop->wait(0.3);
    loop->tap(onScreen({80.0f, 1074.0f}));
    EXPECT_EQ(tapSounds(), 1u);
    loop->wait(1.0);
    EXPECT_EQ(director().lastEnteredSceneName(), "LoadingScreen");
    EXPECT_EQ(events().count("scene"), 2u);
}

TEST_F(SettingPanelTest, TapOutsideTheButtonOnlyReachesTheSalon) {
    SalonStandIn* salon = start();
    // Just below the button's box (80 units tall, centred on 1074) and far away from it.
    for (Vec2 at : {Vec2(80.0f, 1033.0f), Vec2(131.0f, 1074.0f), Vec2(384.0f, 512.0f)}) {
        loop->tap(onScreen(at));
        loop->frames(1);
    }
    loop->wait(2.0);
    EXPECT_EQ(tapSounds(), 0u);
    EXPECT_EQ(director().lastEnteredSceneName(), "SalonStandIn");
    EXPECT_EQ(salon->heard.size(), 3u);
}

TEST_F(SettingPanelTest, HiddenPanelStillTakesTheTap) {
    start();
    panel()->setVisible(false);
    loop->tap(onScreen({80.0f, 1074.0f}));
    loop->wait(1.1);
    EXPECT_EQ(director().lastEnteredSceneName(), "LoadingScreen");
}

TEST_F(SettingPanelTest, BackKeyFadesToTheLoadingScreenInOneSecond) {
    SalonStandIn* salon = start();
    loop->backKey();
    loop->frames(1);
    // One key pass reaches the panel and the salon below, although the panel switched input off first.
    EXPECT_EQ(salon->heard, std::vector<std::string>{"back"});
    EXPECT_FALSE(dispatcher().isEnabled());
    ASSERT_NE(director().transition(), nullptr);
    EXPECT_FLOAT_EQ(director().transition()->duration(), 1.0f);
    EXPECT_EQ(director().lastEnteredSceneName(), "LoadingScreen");

    loop->wait(0.9);
    EXPECT_NE(director().transition(), nullptr);
    loop->wait(0.15);
    EXPECT_EQ(director().transition(), nullptr);
    EXPECT_TRUE(dispatcher().isEnabled());
}

} // namespace
