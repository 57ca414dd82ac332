/*
 * Follows the loading screen frame by frame through its two routes. The global mainscrren chooses
 * between them: false leads to the title screen without an ad, true asks for one interstitial and
 * leads to the salon hub. The screen sets the flag itself while it is being built, so a test that
 * wants the later route has to set it before start(). The remaining tests check that input does
 * not disturb the timing and that the logo and timer animations keep to their schedule.
 */
#include "screens/LoadingScreen.h"

#include "app/CommonClass.h"

#include "game/support/game_fixture.h"

#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using game::test::GameTest;
using stage::Vec2;

// 3.0 s and 0.1 s at 60 frames a second.
constexpr int kAdFrame = 180;
// Counted from the start of the scene: 180 frames until the ad, then 6 more for the last 0.1 s, so
// the change of screen falls at 3.1 s.
constexpr int kRouteFrame = 186;

class LoadingScreenTest : public GameTest {
protected:
    // The screen's pictures are registered under the names it loads, with sizes, before any test
    // builds the scene.
    void SetUp() override {
        GameTest::SetUp();
        for (int n = 1; n <= 8; ++n) {
            addPicture(numbered("quarn_loading_bg%d.png", n), 60, 60);
            addPicture(numbered("quarn_loading_timer%d.png", n), 80, 80);
        }
        addPicture("quarn_loading_bg.png", 768, 1024);
    }

    // The format must hold exactly one %d. A result longer than 63 characters would be cut off by
    // snprintf.
    static std::string numbered(const char* format, int n) {
        char name[64];
        std::snprintf(name, sizeof name, format, n);
        return name;
    }

    // Starts the loading screen as the first scene; returns its layer.
    stage::Node* start() {
        stage::Scene* scene = LoadingScreen::createScene();
        director().runWithScene(scene);
        // The scene keeps ownership of its layer, so the returned pointer is good only while that
        // scene lives.
        return scene->getChildren().at(0).get();
    }

    // The layer's sprites in drawing order: background, nine logo pieces, timer.
    static std::vector<stage::Sprite*> sprites(stage::Node* layer) {
        // Children that are not sprites are skipped, so the indices used below count sprites only:
        // 0 is the background, 1 to 9 the logo pieces and 10 the timer.
        std::vector<stage::Sprite*> out;
        for (const auto& child : layer->getChildren())
            if (auto* sprite = dynamic_cast<stage::Sprite*>(child.get()))
                out.push_back(sprite);
        return out;
    }
};

TEST_F(LoadingScreenTest, FirstVisitShowsTheTitleScreenAfter3_1sWithoutAnAd) {
    // The first-visit route is taken only while the flag is false, so the test stops here if an
    // earlier one left it set.
    ASSERT_FALSE(mainscrren);
    start();
    EXPECT_TRUE(mainscrren);
    EXPECT_EQ(director().lastEnteredSceneName(), "LoadingScreen");

    // Stopping one frame short and then running a single frame pins the change to frame 186
    // exactly, not merely to some moment before it.
    loop->frames(kRouteFrame - 1);
    EXPECT_EQ(director().lastEnteredSceneName(), "LoadingScreen");
    loop->frames(1);
    EXPECT_EQ(director().lastEnteredSceneName(), "Main_Screen");
    // Straight in, no fade.
    EXPECT_EQ(director().transition(), nullptr);
    const stage::Event* entered = events().find("scene", {"Main_Screen"});
    ASSERT_NE(entered, nullptr);
    EXPECT_NEAR(entered->t, 3.1, 1e-6);

    // The long wait would bring out an ad request that was only delayed.
    loop->wait(5.0);
    EXPECT_EQ(interstitials(), 0u);
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(LoadingScreenTest, LaterVisitAsksForOneInterstitialThenShowsTheSalonHub) {
    mainscrren = true;
    start();
    loop->frames(kAdFrame - 1);
    EXPECT_EQ(interstitials(), 0u);
    loop->frames(1);
    EXPECT_EQ(interstitials(), 1u);
    EXPECT_EQ(host.calls().at(0).classPath, std::string(HostActivityClassName));

    // 180 frames are over, so 186 - 180 - 1 = 5 more lead up to the last frame on this screen.
    loop->frames(kRouteFrame - kAdFrame - 1);
    EXPECT_EQ(director().lastEnteredSceneName(), "LoadingScreen");
    loop->frames(1);
    EXPECT_EQ(director().lastEnteredSceneName(), "Level_screen");
    EXPECT_EQ(director().transition(), nullptr);
    EXPECT_TRUE(mainscrren);

    loop->wait(5.0);
    // The ad step must not repeat once the screen has gone.
    EXPECT_EQ(interstitials(), 1u);
}

TEST_F(LoadingScreenTest, TapsAndBackChangeNeitherWhereNorWhen) {
    for (bool later : {false, true}) {
        SCOPED_TRACE(later ? "later visit" : "first visit");
        director().reset();
        // The reset does not choose the route, so the flag is written for both rounds; the first
        // round leaves it true.
        mainscrren = later;
        start();
        events().mark();
        // Back in the first second and after it, taps all over: 30 frames a round.
        for (int round = 0; round < 6; ++round) {
            loop->backKey();
            loop->tap({100.0f + 50.0f * round, 900.0f});
            loop->frames(29);
        }
        // Each round takes 30 frames with its inputs counted in, so six rounds make 180 and 5
        // remain. The frame count of 185 below confirms that the inputs added no hidden time.
        loop->frames(kRouteFrame - 1 - 6 * 30);
        EXPECT_EQ(director().lastEnteredSceneName(), "LoadingScreen");
        EXPECT_EQ(director().frameCount(), static_cast<std::uint64_t>(kRouteFrame - 1));
        loop->frames(1);
        EXPECT_EQ(director().lastEnteredSceneName(), later ? "Level_screen" : "Main_Screen");
    }
}

TEST_F(LoadingScreenTest, TouchUpWritesThePoint) {
    start();
    loop->frames(1);
    events().mark();
    // The fractions show the rounding to the nearest whole number: 383.7 is logged as 384 and 20.2
    // as 20.
    loop->tap({383.7f, 20.2f});
    loop->frames(1);
    EXPECT_NE(events().find("log", {"screen", "Vec2(384,20)"}), nullptr);
}

TEST_F(LoadingScreenTest, LogoPiecesSitInARowAndHopAsAWave) {
    std::vector<stage::Sprite*> all = sprites(start());
    ASSERT_EQ(all.size(), 11u);
    EXPECT_EQ(all.front()->getImageName(), "quarn_loading_bg.png");
    EXPECT_EQ(all.front()->getPosition(), Vec2(384, 512));

    // There are nine places but only eight pictures, so the last piece shows picture 4 again.
    const std::vector<int> pictures = {1, 2, 3, 4, 5, 6, 7, 8, 4};
    for (int i = 0; i < 9; ++i) {
        stage::Sprite* piece = all[static_cast<std::size_t>(1 + i)];
        EXPECT_EQ(piece->getImageName(),
                  numbered("quarn_loading_bg%d.png", pictures[static_cast<std::size_t>(i)]));
        EXPECT_EQ(piece->getPosition(), Vec2(100.0f + 65.0f * i, 666.0f));
        EXPECT_EQ(piece->getScale(), 0.7f);
        // The hop is the piece's single running action; a second one would compete for its
        // position.
        EXPECT_EQ(piece->getNumberOfRunningActions(), 1u);
    }

    // Piece i leaves the ground at 0.2 + 0.02 i s and is at the top (50 up) a quarter second later.
    loop->wait(0.3);
    // At 0.3 s piece 0 has been in the air for 0.1 s. Piece 8 starts only at 0.2 + 0.16 = 0.36 s,
    // so it is still on the ground.
    EXPECT_GT(all[1]->getPositionY(), 666.0f);
    EXPECT_EQ(all[9]->getPositionY(), 666.0f);
    loop->wait(0.15);
    // At 0.45 s piece 0 has risen for its full quarter second: 666 + 50 = 716.
    EXPECT_NEAR(all[1]->getPositionY(), 716.0f, 1.0f);
    // Back in place after the hop, the x never changes.
    loop->wait(0.3);
    EXPECT_NEAR(all[1]->getPositionY(), 666.0f, 1e-3f);
    EXPECT_EQ(all[1]->getPositionX(), 100.0f);
}

TEST_F(LoadingScreenTest, TimerAnimatesItsEightFramesAndTurnsBackwardsEvery1_8s) {
    stage::Sprite* timer = sprites(start()).back();
    EXPECT_EQ(timer->getImageName(), "quarn_loading_timer1.png");
    EXPECT_EQ(timer->getPosition(), Vec2(386, 475));
    // The picture sequence and the turn are separate actions that run side by side.
    EXPECT_EQ(timer->getNumberOfRunningActions(), 2u);

    // The checks fit pictures that last 0.2 s each: 0.3 s falls in the second, 1.5 s in the
    // eighth, and 1.7 s is back in the first after a round of 1.6 s.
    loop->wait(0.3);
    EXPECT_EQ(timer->getTexture()->name(), "quarn_loading_timer2.png");
    loop->wait(1.2);
    EXPECT_EQ(timer->getTexture()->name(), "quarn_loading_timer8.png");
    EXPECT_EQ(timer->getRotation(), 0.0f);
    // Half of the 0.2 s turn after the 1.6 s wait: counter-clockwise is negative.
    loop->wait(0.2);
    EXPECT_NEAR(timer->getRotation(), -180.0f, 1.0f);
    EXPECT_EQ(timer->getTexture()->name(), "quarn_loading_timer1.png");
}

} // namespace
