#include "minigames/WhellPlayArea.h"

#include "game/minigames/dodoro_fixture.h"
#include "minigames/colour_symbols.h"

#include "app/GameApplication.h"
#include "app/player_pause.h"
#include "minigames/colour_symbols.h"

#include "engine/scene/particle_system.h"
#include "engine/ui/menu_item_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using game::test::DodoroGame;
using game::test::DodoroTest;

// Holds a half for `frames` frames, lifts, and lets one more frame name the colour under the dot.
void hold(stage::HeadlessLoop& loop, stage::Vec2 at, int frames) {
    loop.touchDown(at);
    loop.frames(frames);
    loop.touchUp(at);
    // The tag is worked out by the per-frame update, so it is read only after this extra frame.
    loop.frames(1);
}

// The ring turns 8 degrees a frame and has 3, 4 or 6 equal colours, so sectors of 120, 90 or 60
// degrees. A border belongs to the sector before it: 15 frames give 120, still colour 1 on easy,
// and the 16th gives 128 and colour 2. On hard the same two angles name colours 2 and 3.
TEST_F(DodoroTest, HoldingAHalfTurnsTheRingAndNamesTheColourUnderIt) {
    struct Case {
        int rightFrames;
        float rotation;
        int easy, medium, hard;
    };
    // 45 frames to the right pass 352 and land on 0, which names colour 1.
    const Case cases[] = {
        {1, 8, 1, 1, 1}, {15, 120, 1, 2, 2}, {16, 128, 2, 2, 3}, {44, 352, 3, 4, 6}, {45, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        for (int difficulty = 1; difficulty <= 3; ++difficulty) {
            SCOPED_TRACE(std::to_string(c.rightFrames) + " frames, difficulty " + std::to_string(difficulty));
            DodoroGame game = start(difficulty);
            ASSERT_NE(game.ring, nullptr);
            EXPECT_EQ(game.ring->getTag(), 1);
            hold(*loop, kRightHalf, c.rightFrames);
            EXPECT_EQ(game.ring->getRotation(), c.rotation);
            const int wanted[] = {c.easy, c.medium, c.hard};
            EXPECT_EQ(game.ring->getTag(), wanted[difficulty - 1]);
        }
    }
}

// The two directions meet the zero point differently. Turning right past 352 gives 0 and the first
// colour, while turning left from 8 gives 360 and the last one. The picture looks the same, but
// the tag differs.
TEST_F(DodoroTest, TurningLeftFromEightReachesThreeSixtyAndTheLastColour) {
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        SCOPED_TRACE("difficulty " + std::to_string(difficulty));
        DodoroGame game = start(difficulty);
        hold(*loop, kRightHalf, 1);
        EXPECT_EQ(game.ring->getTag(), 1);
        hold(*loop, kLeftHalf, 1);
        EXPECT_EQ(game.ring->getRotation(), 360.0f);
        EXPECT_EQ(game.ring->getTag(), ringColourCount(difficulty));
        // And on to the left from there.
        hold(*loop, kLeftHalf, 2);
        // Two more frames to the left: 360 - 2 * 8 = 344.
        EXPECT_EQ(game.ring->getRotation(), 344.0f);
    }
}

TEST_F(DodoroTest, ALandingIsJudgedOnTheRingAsDrawnInThatFrame) {
    // Easy's colours end at 120, 240 and 360. Before each frame the ring is put 8 degrees short of a
    // boundary and the held right half turns it over that boundary in the frame: into the dot's colour
    // (the colour shown under the landing dot is right), or out of it (shown wrong, though the frame
    // began right).
    for (const bool intoTheDotsColour : {true, false}) {
        SCOPED_TRACE(intoTheDotsColour ? "turned into the dot's colour" : "turned out of it");
        DodoroGame game = start(1);
        drop();
        const int colour = game.dotColour();
        ASSERT_GE(colour, 1);
        const int before =
            intoTheDotsColour ? (colour == 1 ? 352 : (colour - 1) * 120) : (colour == 3 ? 352 : colour * 120);
        loop->touchDown(kRightHalf);
        for (int n = 0; n < 300 && Var_Counter == 0 && game.dot->getTag() == 1; ++n) {
            game.ring->setRotation(static_cast<float>(before));
            loop->frames(1);
        }
        const float drawn = game.ring->getRotation();
        EXPECT_EQ(drawn, turnRing(static_cast<float>(before), kRingSpinStep));
        EXPECT_EQ(ringColourUnderDot(1, drawn, 0) == colour, intoTheDotsColour);
        EXPECT_EQ(Var_Counter, intoTheDotsColour ? 1 : 0);
        EXPECT_EQ(game.dot->getTag(), intoTheDotsColour ? 1 : 2);
        loop->touchUp(kRightHalf);
    }
}

TEST_F(DodoroTest, LiftingStopsTheSpinAtOnceAndTouchingAgainGoesOnFromThere) {
    DodoroGame game = start(1);
    loop->touchDown(kRightHalf);
    loop->frames(5);
    EXPECT_EQ(game.ring->getRotation(), 40.0f);
    loop->touchUp(kRightHalf);
    loop->frames(10);
    EXPECT_EQ(game.ring->getRotation(), 40.0f);
    // A move does not spin or change the direction.
    loop->touchDown(kLeftHalf);
    loop->frames(2);
    loop->touchMove(kRightHalf);
    loop->frames(1);
    // Three frames to the left from 40 give 16. Had the move to the right half changed the
    // direction, the third frame would have turned the ring back to 32.
    EXPECT_EQ(game.ring->getRotation(), 16.0f);
    loop->touchUp(kRightHalf);
    loop->frames(3);
    EXPECT_EQ(game.ring->getRotation(), 16.0f);
    // The gap between the halves starts no spin.
    hold(*loop, kGap, 5);
    EXPECT_EQ(game.ring->getRotation(), 16.0f);
}

TEST_F(DodoroTest, TheFirstTouchDropsTheDotAndSpinsTheRing) {
    DodoroGame game = start(1);
    ASSERT_NE(game.dot, nullptr);
    EXPECT_EQ(game.dot->getPosition(), stage::Vec2(384.0f, 512.0f));
    // With the anchor at the bottom middle, the dot's position is its foot, so the heights in
    // these tests are those of the point that meets the ring.
    EXPECT_EQ(game.dot->getAnchorPoint(), stage::Vec2(0.5f, 0.0f));
    // Waiting: the ring turns, the dot stays.
    EXPECT_EQ(game.dot->getTag(), 1);

    loop->touchDown(kRightHalf);
    loop->frames(3);
    // The first touch does two things at once: it starts the drop and already turns the ring, here
    // by 3 * 8 degrees.
    EXPECT_EQ(game.ring->getRotation(), 24.0f);
    EXPECT_LT(game.dot->getPositionY(), 512.0f);
    loop->touchUp(kRightHalf);
    loop->frames(1);
    // A second touch does not drop it again.
    loop->tap(kGap);
    // Remembered to show that the ring stays still for the rest of the drop when no half is held.
    const float rotation = game.ring->getRotation();
    int frames = 2;
    // Either sound ends the loop, because only the time of the landing matters here and not its
    // colour. The limit of 200 frames stops the loop if no landing comes.
    while (soundCount("RoundCircle.mp3") + soundCount("RoundCircleWrong.mp3") == 0 && frames < 200) {
        // 332 is the landing height, 512 - 180, and the dot must not sink below it.
        EXPECT_GE(game.dot->getPositionY(), 332.0f);
        loop->frames(1);
        ++frames;
    }
    EXPECT_EQ(game.ring->getRotation(), rotation);
    // The drop takes 1.2 s from the first touch and ends 180 units lower.
    EXPECT_NEAR(frames + 2, 72, 1);
}

TEST_F(DodoroTest, APointScoresRecoloursAndSwapsTheBackground) {
    DodoroGame game = start(2);
    ASSERT_NE(game.score, nullptr);
    drop();
    playMatching(game, 1);
    EXPECT_EQ(Var_Counter, 1);
    EXPECT_EQ(soundCount("RoundCircle.mp3"), 1u);
    EXPECT_EQ(game.dot->getPositionY(), 332.0f);
    EXPECT_EQ(game.score->getString(), "1");
    loop->wait(0.5);
    EXPECT_EQ(game.alternate->getOpacity(), 255);
    EXPECT_EQ(game.background->getOpacity(), 0);
    // The dot squashes and bounces from where it landed.
    EXPECT_GT(game.dot->getPositionY(), 332.0f);

    playMatching(game, 2);
    EXPECT_EQ(game.score->getString(), "2");
    // Recoloured, the dot carries its new colour's symbol.
    EXPECT_EQ(game::test::symbolOn(game.dot), colourSymbolPicture(dodoroRudadoSymbol(game.dotColour())));
    loop->wait(0.5);
    EXPECT_EQ(game.alternate->getOpacity(), 0);
    EXPECT_EQ(game.background->getOpacity(), 255);

    // With a fixed seed the colours come out the same, and every colour is one of the four.
    std::vector<int> colours;
    for (int score = 3; score <= 12; ++score) {
        playMatching(game, score);
        colours.push_back(game.dotColour());
    }
    for (int c : colours)
        EXPECT_TRUE(c >= 1 && c <= 4) << c;

    DodoroGame again = start(2);
    drop();
    std::vector<int> repeated;
    for (int score = 1; score <= 12; ++score) {
        playMatching(again, score);
        if (score >= 3)
            repeated.push_back(again.dotColour());
    }
    EXPECT_EQ(repeated, colours);
}

// The score just reached sets the length of the next bounce, and the banner shows at 10 and 60 but
// not at 50. With the 0.05 s squash the expected frames are 1.35 * 60 = 81, 1.03 * 60 = about 62
// and 0.95 * 60 = 57.
TEST_F(DodoroTest, TheBounceShortensAndSpeedUpShowsAtItsScores) {
    struct Case {
        int score;
        bool banner;
        float bounce;
    };
    const Case cases[] = {{10, true, 1.3f}, {50, false, 0.98f}, {60, true, 0.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("score " + std::to_string(c.score));
        DodoroGame game = start(3);
        // The banner is in the layer from the start, at scale 0 while it is not shown. Finding the
        // label therefore proves nothing about its being visible, and the test watches its scale.
        stage::Label* banner = nullptr;
        for (const auto& child : game.layer->getChildren())
            if (auto* label = dynamic_cast<stage::Label*>(child.get());
                label && label->getString() == "Speed Up")
                banner = label;
        ASSERT_NE(banner, nullptr);
        drop();
        loop->frames(1);
        // One below the wanted score, so that a single catch reaches it without playing all the
        // points before.
        Var_Counter = c.score - 1;
        playMatching(game, c.score);
        ASSERT_EQ(Var_Counter, c.score);

        // From this landing to the next, with the ring kept on the dot's colour.
        float biggest = 0.0f;
        int frames = 0;
        while (Var_Counter == c.score && frames < 200) {
            // Set before each frame, so the ring already matches when the dot lands. The catch
            // raises the score, and that ends the loop.
            game.ring->setRotation(rotationFor(3, game.dotColour()));
            loop->frames(1);
            ++frames;
            // The largest scale is kept because the banner has shrunk back to 0 by the time of the
            // next landing.
            biggest = std::max(biggest, banner->getScale());
        }
        // Back-out easing overshoots a little on the way to 1.
        if (c.banner)
            EXPECT_GE(biggest, 1.0f);
        else
            EXPECT_EQ(biggest, 0.0f);
        EXPECT_EQ(banner->getScale(), 0.0f);
        // The squash takes 0.05 s before the jump.
        EXPECT_NEAR(frames, (c.bounce + 0.05f) * 60.0f, 1.0f);
    }
}

TEST_F(DodoroTest, AMissEndsTheGameLocksInputAndOpensThePopup) {
    DodoroGame game = start(1);
    drop();
    // Held through the landing: the ring stops with the miss.
    loop->touchDown(kRightHalf);
    int frames = 0;
    while (soundCount("RoundCircleWrong.mp3") == 0 && frames < 200) {
        // Repeated before each frame, since the held touch goes on turning the ring and could
        // bring the right colour under the dot.
        game.ring->setRotation(rotationFor(1, game.dotColour(), true));
        loop->frames(1);
        ++frames;
    }
    ASSERT_EQ(soundCount("RoundCircleWrong.mp3"), 1u);
    EXPECT_EQ(Var_Counter, 0);
    // Compared again once the popup is up. The finger is still down at that point, so a ring that
    // kept spinning would show a different angle.
    const float stopped = game.ring->getRotation();
    // The dot's tag is its state: 1 while it waits for the first touch, 2 after a miss.
    EXPECT_EQ(game.dot->getTag(), 2);
    EXPECT_FALSE(game.dot->isVisible());
    EXPECT_FALSE(dispatcher().isEnabled());
    EXPECT_EQ(hostCalls("vibrate"), 1u);
    EXPECT_EQ(std::get<int>(host.calls().back().arguments.at(0)), 60);
    // The burst in the dot's colour, a little above its foot on the ring.
    stage::ParticleSystem* burst = nullptr;
    for (const auto& child : game.layer->getChildren())
        if (auto* p = dynamic_cast<stage::ParticleSystem*>(child.get());
            p && p->getFileName() == "Fruit_CuttingNew.plist")
            burst = p;
    ASSERT_NE(burst, nullptr);
    // The burst is 22 above the landing height, at 354, as the dot's position marks its foot and
    // not its middle.
    EXPECT_EQ(burst->getPosition(), stage::Vec2(384.0f, 332.0f + 22.0f));
    EXPECT_EQ(burst->getLocalZOrder(), 15);
    // The burst borrows the texture of a sprite in the layer whose file name ends in the dot's
    // colour number.
    stage::Sprite* picture = sprite(game.layer, "PlayareaParti_" + std::to_string(game.dotColour()) + ".png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(burst->getTexture(), picture->getTexture());

    // The popup after 0.7 s; all input stays off until 1.5 s.
    loop->frames(40);
    // 40 frames are 0.67 s, just before the popup is due. Three more make 0.72 s, just after it.
    EXPECT_EQ(game.popup(), nullptr);
    loop->frames(3);
    ASSERT_NE(game.popup(), nullptr);
    EXPECT_EQ(game.popup()->getLocalZOrder(), 1000);
    EXPECT_EQ(game.ring->getRotation(), stopped);
    // The finger is lifted while input is off, then the home button is tapped. Neither may have an
    // effect.
    loop->touchUp(kRightHalf);
    loop->tap(game.onScreen(game.home->getPosition()));
    // This brings the time to about 1.3 s after the miss, still within the 1.5 s lock, and the 0.2
    // s further down takes it past the end.
    loop->wait(0.6);
    EXPECT_EQ(director().transition(), nullptr);
    EXPECT_FALSE(dispatcher().isEnabled());
    loop->wait(0.2);
    EXPECT_TRUE(dispatcher().isEnabled());
    // The per-frame update keeps going: the colour under the dot still follows the ring.
    game.ring->setRotation(rotationFor(1, 3));
    loop->frames(1);
    EXPECT_EQ(game.ring->getTag(), 3);
}

// The score is a global that the next game would otherwise inherit, so each way out is tried with
// 3 points on the board. The difficulty must survive, because a retry plays it again.
TEST_F(DodoroTest, EveryWayOutSetsTheScoreToZero) {
    enum class Way { HomeButton, BackKey, PopupRetry, PopupHome, BackKeyOverPopup };
    struct Case {
        const char* name;
        Way way;
        const char* destination;
    };
    const Case cases[] = {
        {"home button", Way::HomeButton, "LevelScreenWhell"},
        {"back key", Way::BackKey, "LevelScreenWhell"},
        {"popup retry", Way::PopupRetry, "WhellPlayArea"},
        {"popup home", Way::PopupHome, "LevelScreenWhell"},
        {"back key over the popup", Way::BackKeyOverPopup, "LevelScreenWhell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DodoroGame game = start(2);
        drop();
        playMatching(game, 3);
        ASSERT_EQ(Var_Counter, 3);
        // Three of the five ways need a lost game first. The other two leave in the middle of
        // play.
        const bool overPopup = c.way != Way::HomeButton && c.way != Way::BackKey;
        if (overPopup) {
            // Misses on purpose and then waits until the popup is up and input is on again. The
            // popup comes after 0.7 s, but a tap before 1.5 s would be lost.
            while (!game.popup() || !dispatcher().isEnabled()) {
                game.ring->setRotation(rotationFor(2, game.dotColour(), true));
                loop->frames(1);
            }
            // The miss itself keeps the score. It is leaving that clears it.
            EXPECT_EQ(Var_Counter, 3);
        }
        switch (c.way) {
        case Way::HomeButton:
            loop->tap(game.onScreen(game.home->getPosition()));
            break;
        case Way::BackKey:
        case Way::BackKeyOverPopup:
            loop->backKey();
            break;
        case Way::PopupRetry:
            loop->tap(game.onScreen({526.0f, 235.0f}));
            break;
        case Way::PopupHome:
            loop->tap(game.onScreen({240.0f, 235.0f}));
            break;
        }
        // The key or tap needs frames to be handled before the score and the fade can be checked.
        loop->frames(2);
        EXPECT_EQ(Var_Counter, 0);
        expectFadeTo(c.destination);
        loop->wait(1.1);
        EXPECT_EQ(director().transition(), nullptr);
        EXPECT_EQ(WhichLevel, 2);
    }
}

TEST_F(DodoroTest, PauseFreezesTheGameUntilResumeEvenAcrossTheBackground) {
    DodoroGame game = start(1);
    stage::MenuItemImage* pause = game.item(1000);
    stage::MenuItemImage* resume = game.item(1001);
    stage::MenuItemImage* backdrop = game.item(1002);
    ASSERT_TRUE(pause && backdrop && resume);
    EXPECT_EQ(pause->getParent()->getLocalZOrder(), 10);
    // The backdrop and the resume button share a menu at a higher z than the pause button's, which
    // lets them cover the game and take its taps.
    EXPECT_EQ(backdrop->getParent()->getLocalZOrder(), 100);
    EXPECT_EQ(resume->getParent()->getLocalZOrder(), 100);
    EXPECT_EQ(pause->getPosition(), stage::Vec2(69.0f, 938.0f));
    EXPECT_EQ(resume->getImageName(), "PATransparentResume.png");
    stage::Label* caption = label(resume, "Resume");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getOutlineColor(), stage::Color4B(0, 0, 0, 255));
    EXPECT_EQ(caption->getOutlineWidth(), 2);

    drop();
    // Half a second into the 1.2 s drop, so the dot is in the air and a later change in its height
    // would be seen.
    loop->frames(30);
    events().mark();
    loop->tap(game.onScreen(pause->getPosition()));
    loop->frames(1);
    EXPECT_TRUE(director().isPaused());
    const float dotY = game.dot->getPositionY();
    EXPECT_EQ(backdrop->getScale(), 1.6f);
    EXPECT_EQ(resume->getScale(), 1.0f);
    EXPECT_FALSE(pause->isEnabled());
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"Tap Button SFX.mp3"});

    // The backdrop takes the taps: a held half does not spin the ring, the home button is covered.
    loop->touchDown(kRightHalf);
    loop->frames(5);
    loop->touchUp(kRightHalf);
    loop->tap(game.onScreen(game.home->getPosition()));
    loop->frames(5);
    // Five frames of an effective hold would have turned the ring by 40 degrees. The three sounds
    // expected below are the pause tap and two presses that met the backdrop.
    EXPECT_EQ(game.ring->getRotation(), 0.0f);
    EXPECT_EQ(director().transition(), nullptr);
    // Every item plays the tap sound, the backdrop too.
    EXPECT_EQ(soundsSinceMark().size(), 3u);

    // Sends the app to the background and back while the player's pause is on. The return must not
    // resume a game that the player stopped.
    GameApplication app;
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    loop->frames(30);
    EXPECT_TRUE(director().isPaused());
    EXPECT_EQ(game.dot->getPositionY(), dotY);

    loop->tap(game.onScreen(resume->getPosition()));
    loop->frames(2);
    EXPECT_FALSE(director().isPaused());
    EXPECT_TRUE(pause->isEnabled());
    EXPECT_EQ(backdrop->getScale(), 0.0f);
    EXPECT_EQ(resume->getScale(), 0.0f);
    EXPECT_LT(game.dot->getPositionY(), dotY);
}

// Three things have to be undone or done when leaving from a pause: the director runs again, the
// score is cleared and the player's pause is released. The last check guards the flag that would
// otherwise outlive this game.
TEST_F(DodoroTest, TheBackKeyWhilePausedLeavesThroughTheWholeFade) {
    DodoroGame game = start(1);
    drop();
    playMatching(game, 2);
    ASSERT_NE(game.item(1000), nullptr);
    loop->tap(game.onScreen(game.item(1000)->getPosition()));
    loop->frames(1);
    ASSERT_TRUE(director().isPaused());
    loop->backKey();
    loop->frames(1);
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(Var_Counter, 0);
    expectFadeTo("LevelScreenWhell");
    loop->wait(1.1);
    EXPECT_EQ(director().transition(), nullptr);
    EXPECT_EQ(director().runningScene()->getChildren().at(0)->className(), "LevelScreenWhell");
    EXPECT_FALSE(isPlayerPauseHeld());
}

TEST_F(DodoroTest, APausePressHeldThroughTheMissDoesNotFreezeThePopup) {
    DodoroGame game = start(1);
    drop();
    stage::MenuItemImage* pause = game.item(1000);
    ASSERT_NE(pause, nullptr);
    // The finger lands on the pause button just before the miss and is lifted once the popup is up
    // and input is back on.
    loop->touchDown(game.onScreen(pause->getPosition()));
    while (soundCount("RoundCircleWrong.mp3") == 0) {
        game.ring->setRotation(rotationFor(1, game.dotColour(), true));
        // The loop has no frame limit of its own, so the test ends here if a frame does not run
        // and the miss could never come.
        ASSERT_EQ(loop->frames(1), 1);
    }
    // Past the 1.5 s at which input returns, so the lift below does reach the menu.
    loop->wait(1.6);
    ASSERT_NE(game.popup(), nullptr);
    ASSERT_TRUE(dispatcher().isEnabled());
    // The button was pressed while it was active but is let go after the game has ended. Taking
    // that as a pause would freeze the popup with no game behind it to resume.
    loop->touchUp(game.onScreen(pause->getPosition()));
    loop->frames(1);
    EXPECT_FALSE(director().isPaused());
    EXPECT_FALSE(isPlayerPauseHeld());

    // The popup's home button still leaves through the whole fade.
    loop->tap(game.onScreen({240.0f, 235.0f}));
    // The fade needs a running director, so reaching the menu also shows that nothing stayed
    // paused.
    loop->wait(1.2);
    EXPECT_EQ(director().transition(), nullptr);
    EXPECT_EQ(director().runningScene()->getChildren().at(0)->className(), "LevelScreenWhell");
}

TEST_F(DodoroTest, HintsFadeInAndOutBesideTheRing) {
    DodoroGame game = start(1);
    std::vector<stage::Label*> hints;
    for (const auto& child : game.layer->getChildren())
        if (auto* l = dynamic_cast<stage::Label*>(child.get()); l && l->getString() == "Tap")
            hints.push_back(l);
    // The hints are collected in the order of the layer's children, the left one first, and the
    // positions below rely on that.
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_EQ(hints[0]->getPosition(), stage::Vec2(145.0f, 300.0f));
    EXPECT_EQ(hints[1]->getPosition(), stage::Vec2(626.0f, 300.0f));
    for (stage::Label* hint : hints) {
        EXPECT_EQ(hint->getLocalZOrder(), 2);
        EXPECT_EQ(hint->getOpacity(), 0);
    }
    // Both hints start out transparent. The first is fully visible at 2.5 s, and after 7.5 s in
    // all the second is gone again, with no touch in between.
    loop->wait(2.5);
    EXPECT_EQ(hints[0]->getOpacity(), 255);
    loop->wait(5.0);
    EXPECT_EQ(hints[1]->getOpacity(), 0);
    stage::Label* banner = label(game.layer, "Speed Up");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getOutlineColor(), stage::Color4B(0, 0, 255, 255));
}

} // namespace
