/*
 * Drives the play scene through simulated touches, keys and game time, and checks the wheel, the
 * falling ball, the score, the stored bests, pausing and leaving. A test usually starts a game,
 * turns the wheel to or away from the ball's colour and waits for the landing, which scores or
 * ends the game. The wheel's tag, counted from 1, decides the match, not the angle drawn. Score
 * and difficulty are globals, so a test sets the score after start, which zeroes it. Loops over
 * several games reset the director before each one.
 */
#include "minigames/PlayArea.h"

#include "app/GameApplication.h"
#include "app/game_state.h"

#include "game/minigames/didiv_urez_fixture.h"
#include "minigames/colour_symbols.h"

#include "engine/scene/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using game::test::DidivUrezTest;
using stage::Vec2;

// Searches the whole log and ignores events().mark(), so anything logged earlier in the same test
// is counted too.
std::size_t countEvents(const std::string& kind) {
    std::size_t n = 0;
    for (const auto& e : stage::EventLog::shared().events())
        if (e.kind == kind)
            ++n;
    return n;
}

TEST_F(DidivUrezTest, BuildsTheWheelTheBallAndTheBoard) {
    store().setIntegerForKey("key2", 14);
    start(2);
    EXPECT_EQ(wheel->getPosition(), Vec2(384, 276));
    EXPECT_EQ(tag(), 1);
    EXPECT_EQ(ball->getPosition(), Vec2(384, 1300));
    EXPECT_EQ(ball->getScale(), 1.3f);
    // Colours are random, so only the range is fixed: difficulty 2 has four.
    EXPECT_GE(ballColourNow(), 1);
    EXPECT_LE(ballColourNow(), 4);
    EXPECT_GE(colourOf(preview), 1);
    EXPECT_LE(colourOf(preview), 4);
    EXPECT_EQ(preview->getPosition(), Vec2(652, 913));
    EXPECT_EQ(home->getPosition(), Vec2(74, 1042));
    EXPECT_EQ(pauseItem->getPosition(), Vec2(74, 942));
    ASSERT_NE(bestLabel(), nullptr);
    EXPECT_EQ(bestLabel()->getString(), "14");
    ASSERT_NE(scoreLabel(), nullptr);
    EXPECT_EQ(scoreLabel()->getString(), "0");
    EXPECT_NE(label(play, "High Scrore"), nullptr);
    EXPECT_NE(label(play, "Next Ball"), nullptr);
    EXPECT_EQ(High_Score[1], "key1");
    EXPECT_EQ(High_Score[3], "key3");
    // The layer is squeezed to 0.8 in height and its background stretched by 1.25; 0.8 x 1.25 = 1,
    // so the picture keeps its own height.
    EXPECT_EQ(play->getScaleY(), 0.8f);
    EXPECT_EQ(sprite(play, "LevelBg.png")->getScaleY(), 1.25f);
    EXPECT_EQ(var_ScoreCounter, 0);
}

TEST_F(DidivUrezTest, EveryBallHasOneOfTheWheelsColours) {
    for (int difficulty : {1, 2, 3}) {
        SCOPED_TRACE(difficulty);
        std::set<int> seen;
        // Forty seeds give 80 colours for each difficulty, enough for every colour to turn up. The
        // seeds are fixed, so the outcome does not vary between runs.
        for (unsigned seed = 1; seed <= 40; ++seed) {
            director().reset();
            stage::seedRandom(seed);
            start(difficulty);
            seen.insert(ballColourNow());
            seen.insert(colourOf(preview));
        }
        // Whole numbers with this count, a lowest of 1 and a highest of 2 x difficulty leave no
        // gaps: for difficulty 3 the set must be 1 to 6.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(2 * difficulty));
        EXPECT_EQ(*seen.begin(), 1);
        EXPECT_EQ(*seen.rbegin(), 2 * difficulty);
    }
}

TEST_F(DidivUrezTest, ColoursAreDrawnFromTheSharedGeneratorSoASeedRepeatsTheGame) {
    for (unsigned seed : {3u, 99u}) {
        SCOPED_TRACE(seed);
        // The build draws the ball, the next ball, and the next ball once more.
        stage::seedRandom(seed);
        const int first = stage::randomInt(1, 6);
        // The value is dropped, but it must be drawn, or the next call would give the second
        // number of the sequence instead of the third.
        stage::randomInt(1, 6);
        const int next = stage::randomInt(1, 6);
        director().reset();
        // Seeding again rewinds the generator, so the game draws the same three numbers as above;
        // another draw added to the build before these would break the match.
        stage::seedRandom(seed);
        start(3);
        EXPECT_EQ(ballColourNow(), first);
        EXPECT_EQ(colourOf(preview), next);
    }
}

TEST_F(DidivUrezTest, TapsTurnTheWheelAndItsTag) {
    struct Case {
        int difficulty;
        std::string taps;
        int tag;
        float rotation;
    };
    // One turn is 360 / (2 x difficulty) degrees: 180, 90 or 60. The tag wraps but the angle adds
    // up: at difficulty 2, five right taps take the tag 1, 2, 3, 4, 1, 2 and the wheel to 450. At
    // difficulty 3, seven left taps take it 1, 6, 5, 4, 3, 2, 1, 6 and the wheel to -420.
    const std::vector<Case> cases = {
        {1, "R", 2, 180}, {1, "LL", 1, -360},  {2, "RRRRR", 2, 450},
        {2, "L", 4, -90}, {3, "RRRR", 5, 240}, {3, "LLLLLLL", 6, -420},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.difficulty) + " " + c.taps);
        director().reset();
        start(c.difficulty);
        for (char t : c.taps)
            t == 'L' ? tapLeft() : tapRight();
        loop->frames(2);
        EXPECT_EQ(tag(), c.tag);
        EXPECT_NEAR(wheel->getRotation(), c.rotation, 1e-3);
    }
}

TEST_F(DidivUrezTest, TapsAtThePauseRowAndInsideTheLockDoNotTurn) {
    start(3);
    tapAt({600, 762});
    EXPECT_EQ(tag(), 1);
    // Two downs one frame apart: the second falls inside the 0.032 s lock.
    loop->touchDown(play->convertToWorldSpace({600, 400}));
    // A frame is 1/60 s, about 0.017 s, so the second touch comes well before the lock ends. Only
    // the first one moves the tag, from 1 to 2.
    loop->frames(1);
    loop->touchUp(play->convertToWorldSpace({600, 400}));
    loop->touchDown(play->convertToWorldSpace({600, 400}));
    loop->frames(1);
    loop->touchUp(play->convertToWorldSpace({600, 400}));
    loop->frames(1);
    EXPECT_EQ(tag(), 2);
    // The edge of the left half counts as left.
    tapAt({384, 100});
    EXPECT_EQ(tag(), 1);
}

TEST_F(DidivUrezTest, ACatchScoresAndTheNextBallTakesThePreviewsColour) {
    start(3);
    // Must be read before the landing, since the catch draws a new colour for the preview.
    const int next = colourOf(preview);
    turnTo(ballColourNow());
    events().mark();
    const double landed = waitForLanding();
    // Entered at 0: a 1 s wait and a 3 s fall.
    EXPECT_NEAR(landed, 4.0, 1.0 / 60.0 + 1e-6);
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"RoundCircle.mp3"});
    EXPECT_EQ(var_ScoreCounter, 1);
    EXPECT_EQ(scoreLabel()->getString(), "1");
    EXPECT_EQ(ballColourNow(), next);
    // The ball and the preview carry their colours' symbols.
    EXPECT_EQ(game::test::symbolOn(ball), colourSymbolPicture(didivUrezSymbol(next)));
    EXPECT_EQ(game::test::symbolOn(preview), colourSymbolPicture(didivUrezSymbol(colourOf(preview))));
    EXPECT_FALSE(ball->isVisible());
    loop->wait(0.2);
    EXPECT_TRUE(ball->isVisible());
    // The new ball may already have fallen for a few frames: at 934 units in 3 s, 20 units is
    // about 0.06 s.
    EXPECT_NEAR(ball->getPositionY(), 1300.0f, 20.0f);
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(DidivUrezTest, ATurnStillDrawingWhenTheBallArrivesScores) {
    start(1);
    // Arranges that exactly one right turn makes the match. With two colours, a ball of 2 needs
    // the tag to go from 1 to 2; for a ball of 1 the tag is first moved to 2, so the turn brings
    // it back to 1.
    if (ballColourNow() == 1)
        tapRight();
    // Up to the last frame of the fall (934 units in 3 s: about 5.2 a frame).
    while (ball->getPositionY() > 366.0f + 5.2f)
        loop->frames(1);
    ASSERT_EQ(landings(), 0u);
    // Kept now because the catch gives the ball the preview's colour.
    const int colour = ballColourNow();
    // Input comes before the frame's actions: the tag turns, then the ball lands, mid-turn.
    loop->touchDown(play->convertToWorldSpace({600, 400}));
    loop->frames(1);
    EXPECT_EQ(tag(), colour);
    EXPECT_EQ(landings(), 1u);
    EXPECT_EQ(var_ScoreCounter, 1);
    // At difficulty 1 a resting wheel stands at a multiple of 180, so any remainder means it is
    // still turning. The catch counted all the same, because the tag changes at the touch.
    EXPECT_NE(std::fmod(std::fabs(wheel->getRotation()), 180.0f), 0.0f) << "the turn is still on its way";
    loop->touchUp(play->convertToWorldSpace({600, 400}));
    loop->frames(1);
}

TEST_F(DidivUrezTest, AMissEndsTheGameWithBurstVibrationAndPopup) {
    start(2);
    // The burst is checked against the colour of the ball that was missed, so it is read before
    // the landing.
    const int colour = ballColourNow();
    turnAway();
    events().mark();
    waitForLanding();
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"RoundCircleWrong.mp3"});
    EXPECT_EQ(countEvents("vibrate"), 1u);
    EXPECT_FALSE(ball->isVisible());
    EXPECT_FALSE(pauseItem->isEnabled());
    EXPECT_EQ(var_ScoreCounter, 0);
    stage::ParticleSystem* burst = nullptr;
    for (const auto& child : play->getChildren())
        if (auto* p = dynamic_cast<stage::ParticleSystem*>(child.get()))
            burst = p;
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getFileName(), "Fruit_CuttingNew.plist");
    EXPECT_EQ(burst->getPosition(), Vec2(384, 366));
    // The burst borrows the texture of the Particle_Obj sprite numbered like the missed ball, so
    // its pieces match that ball.
    EXPECT_EQ(burst->getTexture(),
              sprite(play, "Particle_Obj_" + std::to_string(colour) + ".png")->getTexture());

    // The two checks straddle the 0.6 s delay: no popup at 0.55 s, and one after four more frames,
    // at about 0.62 s.
    loop->wait(0.55);
    EXPECT_EQ(popup(), nullptr);
    loop->frames(4);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getLocalZOrder(), 100000);
    // No ball comes after a miss.
    loop->wait(5.0);
    EXPECT_FALSE(ball->isVisible());
}

TEST_F(DidivUrezTest, FallTimeAndSpeedUpFollowTheScoreAfterACatch) {
    struct Case {
        int scoreBefore;
        bool speedUp;
        double nextLanding;
    };
    // The catch adds one point first, and the new score picks the fall time: 9 gives 2.7 s, 10
    // gives 2.2 s, 49 gives 1.2 s and 50 gives 1.1 s. The 0.2 is the gap before the ball drops. Of
    // these, only reaching 10 shows the banner.
    for (const Case c : {Case{8, false, 0.2 + 2.7}, Case{9, true, 0.2 + 2.2}, Case{48, false, 0.2 + 1.2},
                         Case{49, false, 0.2 + 1.1}}) {
        SCOPED_TRACE(c.scoreBefore);
        director().reset();
        events().reset();
        start(1);
        var_ScoreCounter = c.scoreBefore;
        turnTo(ballColourNow());
        const double first = waitForLanding();
        EXPECT_EQ(var_ScoreCounter, c.scoreBefore + 1);
        stage::Label* banner = label(play, "Speed Up");
        EXPECT_EQ(banner != nullptr, c.speedUp);
        if (banner) {
            EXPECT_EQ(banner->getPosition(), Vec2(384, 600));
            loop->wait(0.5);
            EXPECT_NEAR(banner->getScale(), 1.0f, 1e-3);
            // The banner checks use 1.2 s of the 2.4 s before the next landing, which leaves time
            // to turn the wheel.
            loop->wait(0.7);
            EXPECT_EQ(banner->getScale(), 0.0f);
        }
        turnTo(ballColourNow());
        const double second = waitForLanding();
        EXPECT_NEAR(second - first, c.nextLanding, 1.0 / 60.0 + 1e-6);
        EXPECT_EQ(var_ScoreCounter, c.scoreBefore + 2);
    }
}

TEST_F(DidivUrezTest, BestIsStoredOnlyWhenBeatenAndThenSparkles) {
    struct Case {
        int stored;
        bool beaten;
    };
    // The score will be 7, so a stored 7 is only equalled and a stored 6 is beaten.
    for (const Case c : {Case{7, false}, Case{6, true}}) {
        SCOPED_TRACE(c.stored);
        director().reset();
        store().openInMemory();
        store().setIntegerForKey("key3", c.stored);
        start(3);
        var_ScoreCounter = 7;
        turnAway();
        events().mark();
        const double missed = waitForLanding();
        EXPECT_EQ(store().getIntegerForKey("key3"), 7);
        EXPECT_EQ(bestLabel()->getString(), "7") << "beaten or equal, the best reads 7";
        // The popup comes 0.6 s after the miss; a beaten best's badge pops in with the first sparkle.
        loop->wait(0.7);
        ASSERT_NE(popup(), nullptr);
        stage::Sprite* badge = sprite(popup(), "NewBest.png");
        EXPECT_EQ(badge != nullptr, c.beaten);
        if (badge != nullptr) {
            // Only 0.7 s have passed since the miss and the first sparkle comes at 1.05 s; after
            // the next wait, at 1.4 s, the badge is fully out.
            EXPECT_FLOAT_EQ(badge->getScaleX(), 0.0f) << "out before the first sparkle";
            loop->wait(0.7);
            EXPECT_FLOAT_EQ(badge->getScaleX(), 1.0f);
        }
        // Brings the time since the miss to at least 2.7 s, past the last sparkle at 1.05 + 3 x
        // 0.25 = 1.8 s.
        loop->wait(2.0);
        std::vector<double> sparkles;
        for (const auto& [file, t] : timedSoundsSinceMark())
            if (file.rfind("Sparkle ", 0) == 0)
                sparkles.push_back(t - missed);
        if (!c.beaten) {
            EXPECT_TRUE(sparkles.empty());
            continue;
        }
        ASSERT_EQ(sparkles.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(sparkles[i], 1.05 + 0.25 * static_cast<double>(i), 1.0 / 60.0 + 1e-6);
    }
}

TEST_F(DidivUrezTest, TapsDuringTheLockAfterAMissDoNothing) {
    start(1);
    turnAway();
    waitForLanding();
    const int after = tag();
    // Still before the popup at 0.6 s, so the play scene's own lock is what refuses this tap.
    loop->wait(0.2);
    tapRight();
    EXPECT_EQ(tag(), after);
    // The pause button is off after a miss.
    tapAt({74, 942});
    EXPECT_FALSE(director().isPaused());
    // Once the popup is up it takes every tap; the wheel stays.
    loop->wait(1.0);
    tapRight();
    EXPECT_EQ(tag(), after);
}

TEST_F(DidivUrezTest, PauseFreezesTheBallAndResumeContinuesIt) {
    start(2);
    // One second of waiting and one of falling: the ball is in mid-air, with 2 s of its fall left.
    loop->wait(2.0);
    tapAt({74, 942});
    ASSERT_TRUE(director().isPaused());
    EXPECT_EQ(backdrop->getScale(), 1.6f);
    EXPECT_EQ(resumeItem->getScale(), 1.0f);
    const Vec2 frozen = ball->getPosition();
    const int before = tag();
    // Longer than the rest of the fall, so a ball that was not frozen would have landed.
    loop->wait(3.0);
    EXPECT_EQ(ball->getPosition(), frozen);
    // The backdrop keeps taps off the wheel and the home button.
    tapRight();
    tapAt({74, 1042});
    EXPECT_EQ(tag(), before);
    EXPECT_EQ(director().transition(), nullptr);

    events().mark();
    tapAt({384, 512});
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"Tap Button SFX.mp3"});
    EXPECT_TRUE(pauseItem->isEnabled());
    EXPECT_EQ(backdrop->getScale(), 0.0f);
    loop->frames(10);
    // Lower than where it froze and not yet landed: the fall went on from there and did not start
    // again at the top.
    EXPECT_LT(ball->getPositionY(), frozen.y);
    EXPECT_EQ(landings(), 0u);
}

TEST_F(DidivUrezTest, BackKeyWhilePausedLeavesWithAFinishedFade) {
    start(1);
    tapAt({74, 942});
    ASSERT_TRUE(director().isPaused());
    loop->backKey();
    loop->frames(1);
    // Leaving has to lift the pause, because a paused director would also hold the fade and the
    // wait below would not finish it.
    EXPECT_FALSE(director().isPaused());
    ASSERT_NE(director().transition(), nullptr);
    EXPECT_FLOAT_EQ(director().transition()->duration(), 1.0f);
    EXPECT_EQ(director().lastEnteredSceneName(), "LevelScreenWhell");
    loop->wait(1.1);
    EXPECT_EQ(director().transition(), nullptr);
    EXPECT_EQ(director().runningScene()->getChildren().at(0)->className(), "LevelScreenWhell");
}

TEST_F(DidivUrezTest, ComingBackFromTheBackgroundKeepsAPausedGamePaused) {
    GameApplication app;
    start(3);
    loop->wait(1.5);
    tapAt({74, 942});
    const Vec2 frozen = ball->getPosition();
    app.applicationDidEnterBackground();
    loop->wait(1.0);
    app.applicationWillEnterForeground();
    // The ball is 0.5 s into its 3 s fall, so 5 s would bring a landing if the return had lifted
    // the pause.
    loop->wait(5.0);
    EXPECT_TRUE(director().isPaused());
    EXPECT_EQ(ball->getPosition(), frozen);
    EXPECT_EQ(landings(), 0u);
    tapAt({384, 512});
    EXPECT_FALSE(director().isPaused());

    // Without the overlay the game runs on when it comes back.
    app.applicationDidEnterBackground();
    const Vec2 left = ball->getPosition();
    loop->wait(1.0);
    // In the background the ball stands still even without the pause overlay; the difference shows
    // only on the return.
    EXPECT_EQ(ball->getPosition(), left);
    app.applicationWillEnterForeground();
    loop->frames(5);
    EXPECT_LT(ball->getPositionY(), left.y);
}

TEST_F(DidivUrezTest, HomeAndBackKeyLeaveForTheDifficultyMenu) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "home");
        director().reset();
        start(1);
        events().mark();
        if (byKey) {
            loop->backKey();
            loop->frames(1);
        } else {
            tapAt({74, 1042});
            EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"Tap Button SFX.mp3"});
        }
        ASSERT_NE(director().transition(), nullptr);
        EXPECT_FLOAT_EQ(director().transition()->duration(), 1.0f);
        EXPECT_EQ(director().lastEnteredSceneName(), "LevelScreenWhell");
        // While the fade runs, the old layer has no actions of its own left and input is off, so a
        // second tap cannot start another change.
        EXPECT_EQ(play->getNumberOfRunningActions(), 0u);
        EXPECT_FALSE(dispatcher().isEnabled());
    }
}

TEST_F(DidivUrezTest, ADifficultyTheMenuNeverSetsNeitherCrashesNorStores) {
    for (int difficulty : {0, 7, -3}) {
        SCOPED_TRACE(difficulty);
        director().reset();
        WhichLevel = difficulty;
        // Built by hand instead of through start. Only play is set afterwards, so the fixture's
        // other pointers, such as wheel and ball, must not be used in this test.
        stage::Scene* scene = PlayArea::createScene();
        director().runWithScene(scene);
        play = static_cast<PlayArea*>(scene->getChildren().at(0).get());
        tapRight();
        tapLeft();
        // Long enough for a ball to fall and the game to run its course, the moment at which a
        // best could be stored.
        loop->wait(30.0);
        // The whole store must be empty, so a best under a made-up key such as key0 or key7 would
        // fail here too.
        EXPECT_TRUE(store().allValues().empty());
        loop->backKey();
        loop->wait(1.2);
        EXPECT_EQ(director().lastEnteredSceneName(), "LevelScreenWhell");
    }
}

} // namespace
