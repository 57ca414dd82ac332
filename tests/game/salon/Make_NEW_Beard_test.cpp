#include "salon/Make_NEW_Beard.h"

#include "game/salon/grooming_fixture.h"

#include "app/game_state.h"
#include "screens/settingpenal.h"

#include "engine/core/transition.h"
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using game::test::GroomingTest;
using stage::Vec2;

constexpr Vec2 kWaiting{1201, 95};
constexpr Vec2 kGone{-399, 95};
constexpr double kFrame = 1.0 / 60.0;

TEST_F(GroomingTest, TheNineToolsArriveInOrderAndEachCompletedStepHandsOverToTheNext) {
    start();
    // The spray slides in at once and lands after 1.5 s with a sparkle and an endless pulse.
    for (int i = 1; i < kToolCount; ++i)
        EXPECT_EQ(panel[i]->getPosition(), kWaiting) << i;
    events().mark();
    const double built = now();
    framesUntil([&] { return panel[0]->getPosition() == Vec2(401, 95); });
    EXPECT_NEAR(now() - built, 1.5, 0.02);
    EXPECT_EQ(countSince("sound", {"particle 1.mp3"}), 1u);
    loop->frames(60);
    EXPECT_GT(panel[0]->getNumberOfRunningActions(), 0u);

    struct Look {
        bool full, half, trim, light, hairs, marks;
    };
    // The live layers under the canvas while each tool waits: the look its step uncovers.
    const Look looks[kToolCount] = {
        {true, false, false, false, false, false}, {false, true, false, false, false, false},
        {false, false, true, false, true, false},  {false, false, false, true, true, false},
        {false, false, false, false, true, true},  {false, false, false, false, true, true},
        {false, false, false, false, true, true},  {false, false, false, false, true, true},
        {false, false, false, false, true, true},
    };
    const auto visible = [&](const char* image) { return sprite(beard, image)->isVisible(); };
    for (int tool = 0; tool < kToolCount; ++tool) {
        SCOPED_TRACE("tool " + std::to_string(tool));
        const Look& look = looks[tool];
        EXPECT_EQ(visible("full-beard.png"), look.full);
        EXPECT_EQ(visible("Img_half-beard.png"), look.half);
        EXPECT_EQ(visible("Img_trim.png"), look.trim);
        EXPECT_EQ(visible("Img_light-beard.png"), look.light);
        EXPECT_EQ(visible("Img_cut-hair.png"), look.hairs);
        EXPECT_EQ(visible("Img_Marks_1.png"), look.marks);

        ASSERT_NO_FATAL_FAILURE(completeStep());
        // The completing move ended the drag (a frame before the release); the tool jumps back in
        // 1 s and is shown in the panel.
        const double completed = now() - kFrame;
        framesUntil([&] { return !hand->isVisible(); });
        EXPECT_NEAR(now() - completed, 1.0, 0.02);
        EXPECT_TRUE(panel[tool]->isVisible());
        if (tool == kAfterShave)
            break;
        // Then it leaves to the left at once while the next one waits 1 s and slides in for 1.5 s.
        const double returned = now();
        framesUntil([&] { return panel[tool]->getPosition() == kGone; });
        EXPECT_NEAR(now() - returned, 0.5, 0.02);
        // Not there yet, and a tap on its place picks nothing, though picks are no longer locked.
        loop->wait(1.6);
        EXPECT_FALSE(beard->isBusy());
        down(kPanelPlace);
        loop->frames(1);
        EXPECT_FALSE(beard->isTouching());
        up(kPanelPlace);
        framesUntil([&] { return panel[tool + 1]->getPosition() == Vec2(401, 95); });
        EXPECT_NEAR(now() - returned, 2.5, 0.02);
        loop->frames(1);
    }

    // The after-shave brings no tool; the scene leaves 2 s after it with a 1 s fade.
    for (int tool = 0; tool < kToolCount - 1; ++tool)
        EXPECT_EQ(panel[tool]->getPosition(), kGone);
    EXPECT_FALSE(beard->isStepDone());
    loop->wait(0.95);
    EXPECT_EQ(director().lastEnteredSceneName(), "Make_NEW_Beard");
    loop->wait(0.1);
    ASSERT_NE(director().transition(), nullptr);
    EXPECT_FLOAT_EQ(director().transition()->duration(), 1.0f);
    EXPECT_EQ(director().lastEnteredSceneName(), "LoadingScreen");
}

TEST_F(GroomingTest, PickingShowsTheToolAndItsHintAndAnEarlyReleaseKeepsTheStepsProgress) {
    start();
    loop->wait(1.6);
    events().mark();
    pick();
    // The pick: its sound, the hint growing from a flat line, the tool in the hand, the panel hidden.
    EXPECT_TRUE(beard->isTouching());
    EXPECT_EQ(countSince("sound", {"tools_picked.mp3"}), 1u);
    ASSERT_EQ(countSince("sound", {"hair restoration.mp3", "true"}), 1u);
    stage::Sprite* hint = sprite(beard, "Img_Hint_1.png");
    ASSERT_NE(hint, nullptr);
    EXPECT_LT(hint->getScaleY(), 0.2f);
    EXPECT_FALSE(panel[0]->isVisible());
    EXPECT_TRUE(hand->isVisible());
    EXPECT_NEAR(hand->getPositionX(), kPanelPlace.x, 0.01f);
    EXPECT_NEAR(hand->getPositionY(), kPanelPlace.y, 0.01f);
    EXPECT_FALSE(settting->isVisible());
    // The growth particle sits on the nozzle and moves with the hand.
    ASSERT_EQ(hand->getChildrenCount(), 1u);
    EXPECT_EQ(hand->getChildren()[0]->getPosition(), Vec2(55, 170));
    loop->wait(0.5);
    EXPECT_FLOAT_EQ(hint->getScaleY(), 1.0f);

    workOver(kSpray, probes(0, 7));
    EXPECT_EQ(beard->probeCount(), 7);
    for (int i = 0; i < kProbeCount; ++i)
        EXPECT_EQ(probeSprites[i]->isVisible(), i >= 7) << i;
    const unsigned loopId = audio.playingEffects().begin()->first;
    release();
    EXPECT_FALSE(beard->isTouching());
    EXPECT_EQ(countSince("stop-sound", {std::to_string(loopId)}), 1u);
    EXPECT_TRUE(audio.playingEffects().empty());
    EXPECT_TRUE(settting->isVisible());
    EXPECT_FLOAT_EQ(hint->getScaleY(), 0.0f);
    loop->wait(1.0);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_TRUE(panel[0]->isVisible());
    EXPECT_EQ(hand->getChildrenCount(), 0u);

    // Locked for 3 s after the release.
    events().mark();
    loop->wait(1.9);
    down(kPanelPlace);
    loop->frames(1);
    up(kPanelPlace);
    loop->frames(1);
    EXPECT_EQ(countSince("sound", {"tools_picked.mp3"}), 0u);
    loop->wait(0.1);
    pick();
    EXPECT_EQ(countSince("sound", {"tools_picked.mp3"}), 1u);

    // The probes already hit stay hit: the other ten complete the step.
    EXPECT_EQ(beard->probeCount(), 7);
    workOver(kSpray, probes(7));
    EXPECT_FALSE(beard->isTouching());
    EXPECT_TRUE(beard->isStepDone());
    for (const stage::Sprite* probe : probeSprites)
        EXPECT_TRUE(probe->isVisible());
}

TEST_F(GroomingTest, EachStepCompletesByItsOwnRuleAndNothingElse) {
    start();
    loop->wait(1.6);
    const auto pieces = [&](const char* first, const char* second) {
        std::vector<stage::Sprite*> all = children(beard, first);
        for (stage::Sprite* s : children(beard, second))
            all.push_back(s);
        return all;
    };
    // Marks and hairs in the order their tools reach them below.
    const std::vector<stage::Sprite*> hairs = pieces("Img_cut-hair-2.png", "Img_cut-hair.png");
    const std::vector<stage::Sprite*> marks = pieces("Img_Marsk_2.png", "Img_Marks_1.png");
    const std::vector<stage::Sprite*> bandaids = children(beard, "Img_used_band-aid.png");
    const std::vector<stage::Sprite*> dabs = children(beard, "tube-object.png");
    ASSERT_EQ(hairs.size(), 4u);
    ASSERT_EQ(marks.size(), 4u);

    for (int tool = 0; tool < kToolCount; ++tool) {
        SCOPED_TRACE("tool " + std::to_string(tool));
        pick();
        ASSERT_EQ(beard->toolIndex(), tool);
        const bool probeTool = erasesCanvas(tool) || tool == kAfterShave;
        if (probeTool) {
            // Everything but probe 0, three times over: probe 1 only from below, clear of probe 0.
            std::vector<Vec2> allButOne = {{284, 470}};
            for (Vec2 p : probes(2))
                allButOne.push_back(p);
            for (int round = 0; round < 3; ++round)
                workOver(tool, round % 2 == 0 ? allButOne
                                              : std::vector<Vec2>(allButOne.rbegin(), allButOne.rend()));
            EXPECT_TRUE(beard->isTouching());
            EXPECT_EQ(beard->probeCount(), kProbeCount - 1);
            EXPECT_TRUE(probeSprites[0]->isVisible());
        } else {
            // Three of the four pieces.
            std::vector<Vec2> targets = targetsOf(tool);
            workOver(tool, {targets.begin(), targets.end() - 1});
            EXPECT_TRUE(beard->isTouching());
        }
        switch (tool) {
        case kTweezers:
            EXPECT_EQ(countSince("sound", {"plucker hair pick.mp3"}), 3u);
            for (int i : {0, 2, 3})
                EXPECT_EQ(hairs[i]->getOpacity(), 200) << i;
            EXPECT_EQ(hairs[1]->getOpacity(), 255);
            break;
        case kBandaid:
            for (int i : {0, 2, 3}) {
                EXPECT_TRUE(bandaids[i]->isVisible()) << i;
                EXPECT_EQ(bandaids[i]->getOpacity(), 200) << i;
                EXPECT_EQ(marks[i]->getOpacity(), 150) << i;
            }
            EXPECT_FALSE(bandaids[1]->isVisible());
            EXPECT_EQ(marks[1]->getOpacity(), 255);
            break;
        case kCreamTube:
            for (int i : {0, 2, 3}) {
                EXPECT_TRUE(dabs[i]->isVisible()) << i;
                EXPECT_EQ(marks[i]->getOpacity(), 0) << i;
            }
            EXPECT_EQ(marks[1]->getOpacity(), 150);
            break;
        default:
            break;
        }
        release();
        loop->wait(3.05);
        events().mark();
        pick();
        // What is done stays done: the rest completes the step.
        if (probeTool)
            workOver(tool, {kProbePoints[0]});
        else
            workOver(tool, targetsOf(tool));
        EXPECT_FALSE(beard->isTouching());
        if (tool == kTweezers) {
            EXPECT_EQ(countSince("sound", {"plucker hair pick.mp3"}), 1u);
        }
        release();
        if (tool != kAfterShave)
            loop->wait(3.6);
    }
    // Looked at before the scene leaves and takes them along.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(hairs[i]->getOpacity(), 200);
        EXPECT_EQ(bandaids[i]->getOpacity(), 200);
        EXPECT_EQ(marks[i]->getOpacity(), 0);
    }
    loop->wait(3.1);
    EXPECT_EQ(director().lastEnteredSceneName(), "LoadingScreen");
}

TEST_F(GroomingTest, FallingPiecesComeOncePerTenthOfASecondWhereTheToolSheds) {
    struct Case {
        int tool;
        std::set<std::string> pictures;
        float seconds; // each piece's hop, after which it is gone
        bool anywhere;
    };
    const Case cases[] = {
        {kScissors, {"Img_cut-hair.png", "Img_cut-hair-2.png"}, 2.0f, false},
        {kTrimmer, {"trimer_Paritcl.png"}, 1.0f, false},
        {kAfterShave, {"gliter.png", "gliter-2.png"}, 0.8f, true},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE("tool " + std::to_string(c.tool));
        advanceTo(c.tool);
        pick();
        // Every piece seen, kept so that no new one can take an old one's place; and the frames that
        // brought one.
        std::vector<stage::RefPtr<stage::Node>> seen;
        std::vector<int> spawnFrames;
        const auto shake = [&](Vec2 at, int frames, float units) {
            for (int f = 0; f < frames; ++f) {
                dragTo({{at.x + static_cast<float>(f % 2) * units, at.y}}, 100.0f);
                bool spawned = false;
                for (const auto& child : hand->getChildren()) {
                    if (std::find(seen.begin(), seen.end(), child) != seen.end())
                        continue;
                    auto* s = dynamic_cast<stage::Sprite*>(child.get());
                    EXPECT_TRUE(s && c.pictures.count(s->getImageName()) == 1);
                    seen.push_back(child);
                    spawned = true;
                }
                if (spawned)
                    spawnFrames.push_back(f);
            }
        };
        // Outside x 225..599, y 351..539: only the after-shave sheds there, yet the canvas tools erase.
        dragTo({{650, 700}});
        loop->wait(c.seconds + 0.1);
        ASSERT_EQ(hand->getChildrenCount(), 0u);
        seen.clear();
        shake({650, 700}, 30, 20.0f);
        EXPECT_EQ(seen.size(), c.anywhere ? 5u : 0u);
        if (c.tool != kAfterShave) {
            EXPECT_EQ(beard->beardCanvas().lastStrokeStamps(), 20);
        }
        loop->wait(c.seconds + 0.1);
        ASSERT_EQ(hand->getChildrenCount(), 0u);

        // Inside, clear of the jaw's probes: one piece every 6 frames while the finger moves.
        dragTo({{420, 530}});
        loop->wait(0.2);
        seen.assign(hand->getChildren().begin(), hand->getChildren().end());
        const std::size_t before = seen.size();
        spawnFrames.clear();
        shake({420, 530}, 60, 4.0f);
        EXPECT_EQ(seen.size() - before, 10u);
        for (std::size_t i = 1; i < spawnFrames.size(); ++i)
            EXPECT_EQ(spawnFrames[i] - spawnFrames[i - 1], 6);
        // Each one hops down and to the right and is gone after its jump.
        const int lastSpawn = spawnFrames.empty() ? 0 : spawnFrames.back();
        const int hopFrames = static_cast<int>(std::lround(c.seconds * 60.0f));
        loop->frames(hopFrames - (59 - lastSpawn) - 2);
        ASSERT_EQ(hand->getChildrenCount(), 1u);
        const Vec2 at = hand->getChildren()[0]->getPosition();
        const stage::Size size = heldSize(c.tool);
        const Vec2 from =
            c.tool == kAfterShave ? Vec2{15 + size.width / 2, size.height - 5} : Vec2{15, size.height - 20};
        EXPECT_GT(at.x, from.x + 45);
        EXPECT_LT(at.y, from.y);
        loop->frames(3);
        EXPECT_EQ(hand->getChildrenCount(), 0u);
        ASSERT_TRUE(beard->isTouching());
        release();
        loop->wait(3.05);
    }
}

TEST_F(GroomingTest, AStepCompletedWithTheFingerDownEndsTheDragOnceAndACancelEndsNothing) {
    start();
    loop->wait(1.6);
    events().mark();
    pick();
    workOver(kSpray, probes(0, 5));
    // A cancelled touch leaves the drag on: the next touch goes on with the spray, even where the
    // hidden tool lies, which is not picked again.
    loop->touchCancel(onScreen(fingerFor(kSpray, kProbePoints[4])));
    loop->frames(1);
    EXPECT_NE(events().find("log", {"screen", "touch cancelled"}), nullptr);
    EXPECT_TRUE(beard->isTouching());
    EXPECT_EQ(countSince("stop-sound"), 0u);
    pick();
    EXPECT_EQ(countSince("sound", {"tools_picked.mp3"}), 1u);
    EXPECT_EQ(audio.playingEffects().size(), 1u);
    workOver(kSpray, probes(5, 16));
    EXPECT_EQ(beard->probeCount(), 16);
    const Vec2 handAt = hand->getPosition();

    // The last probe completes the step with the finger still down; later moves and the up do nothing.
    workOver(kSpray, probes(16));
    EXPECT_FALSE(beard->isTouching());
    EXPECT_EQ(countSince("stop-sound"), 1u);
    const Vec2 completedAt = hand->getPosition();
    EXPECT_NE(completedAt, handAt);
    dragTo({{600, 700}});
    release();
    loop->frames(2);
    EXPECT_EQ(countSince("stop-sound"), 1u);
    EXPECT_EQ(hand->getNumberOfRunningActions(), 1u);
}

TEST_F(GroomingTest, TheCompletionSoundsAreHeardAfterTheCelebrationStopsTheOthers) {
    start();
    advanceTo(kScissors);
    pick();
    events().mark();
    workOver(kScissors, probes());
    ASSERT_FALSE(beard->isTouching());
    const std::vector<std::string> order = kindsSinceMark({"sound", "stop-all-sounds"});
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), "scissor cut.mp3");
    EXPECT_NE(std::find(order.begin(), order.end(), "stop-all-sounds"), order.end());
}

TEST_F(GroomingTest, TheManBlinksForATenthOfASecondWithOnePauseForTheVisit) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        stage::seedRandom(seed);
        start();
        stage::Sprite* blink = sprite(beard, "Ch_eyeblink.png");
        stage::Sprite* lash = sprite(beard, "Ch_eyelash.png");
        std::vector<int> closedAt;
        bool wasClosed = false;
        for (int frame = 1; frame <= 60 * 36; ++frame) {
            loop->frames(1);
            const bool closed = blink->isVisible();
            EXPECT_NE(closed, lash->isVisible());
            if (closed && !wasClosed)
                closedAt.push_back(frame);
            if (!closed && wasClosed) {
                EXPECT_EQ(frame - closedAt.back(), 6);
            }
            wasClosed = closed;
        }
        ASSERT_GE(closedAt.size(), 3u);
        const int pause = closedAt[1] - closedAt[0] - 6;
        EXPECT_TRUE(pause % 60 == 0 && pause >= 6 * 60 && pause <= 10 * 60) << pause;
        for (std::size_t i = 1; i < closedAt.size(); ++i)
            EXPECT_EQ(closedAt[i] - closedAt[i - 1], pause + 6);
    }
}

TEST_F(GroomingTest, TheBackKeyLeavesForTheLoadingScreenThroughTheSettingsPanelAndEndsAHeldToolsLoop) {
    start();
    loop->wait(1.6);
    pick();
    ASSERT_EQ(audio.playingEffects().size(), 1u);
    loop->backKey();
    loop->frames(1);
    ASSERT_NE(director().transition(), nullptr);
    EXPECT_FLOAT_EQ(director().transition()->duration(), 1.0f);
    EXPECT_EQ(director().lastEnteredSceneName(), "LoadingScreen");
    EXPECT_TRUE(audio.playingEffects().empty());
}

TEST_F(GroomingTest, AFastStrokeCompletesEveryStepAsASlowOneDoes) {
    // Moves of 80 units a frame along the jaw's probe line, or straight across each hair or mark: the
    // hot rectangle is tested all along each move, as the stamps are drawn, not at its end alone.
    start();
    loop->wait(1.6);
    for (int tool = 0; tool < kToolCount; ++tool) {
        SCOPED_TRACE("tool " + std::to_string(tool));
        pick();
        ASSERT_TRUE(beard->isTouching());
        const bool pieces = tool == kTweezers || tool == kBandaid || tool == kCreamTube;
        std::vector<Vec2> fingers;
        for (Vec2 t : targetsOf(tool)) {
            if (pieces)
                fingers.push_back(fingerFor(tool, t) - Vec2{50, 0});
            fingers.push_back(fingerFor(tool, t) + (pieces ? Vec2{50, 0} : Vec2{}));
        }
        strokeAlong(fingers, 80.0f);
        EXPECT_FALSE(beard->isTouching()) << beard->probeCount() << " probes";
        ++step;
        release();
        if (beard->isTouching())
            return;
        loop->wait(3.6);
    }
}

TEST_F(GroomingTest, AfterTheLastStepTheMenuOrTheBackKeyLeavesOnceAndTheScenesOwnLeaveIsDropped) {
    for (bool menu : {false, true}) {
        SCOPED_TRACE(menu ? "menu button" : "back key");
        start();
        advanceTo(kAfterShave);
        ASSERT_NO_FATAL_FAILURE(completeStep());
        // Inside the 2 s before the scene's own leave, late enough that its timer fires while the
        // first way out is still under way (the panel's 1 s wait, or the back key's 1 s fade).
        loop->wait(1.2);
        ASSERT_EQ(director().lastEnteredSceneName(), "Make_NEW_Beard");
        events().mark();
        if (menu) {
            const stage::Sprite* button = sprite(beard, "Menu.png");
            ASSERT_NE(button, nullptr);
            const stage::Size size = button->getContentSize();
            loop->tap(button->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f}));
        } else {
            loop->backKey();
        }
        loop->wait(2.5);
        EXPECT_EQ(countSince("scene"), 1u);
        EXPECT_EQ(countSince("scene", {"LoadingScreen"}), 1u);
    }
}

TEST_F(GroomingTest, TheScissorsSnipWhileHeldAndTheTweezersCloseOncePerHair) {
    start();
    advanceTo(kScissors);
    pick();
    // Open, then closed, 0.2 s each, for as long as they are held.
    std::vector<std::string> shown;
    for (int f = 0; f < 48; f += 6) {
        shown.push_back(hand->getImageName());
        loop->frames(6);
    }
    const std::string open = "IMG_SCICIER_OPEN.png", closed = "IMG_SICIER_close.png";
    EXPECT_EQ(shown, (std::vector<std::string>{open, open, closed, closed, open, open, closed, closed}));
    release();
    loop->wait(1.0);
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    loop->wait(2.1);

    advanceTo(kTweezers);
    pick();
    EXPECT_EQ(hand->getImageName(), "Twezzer_fram_1.png");
    // The first hair: the frames 1, 2, 1 once, 0.1 s each.
    workOver(kTweezers, {targetsOf(kTweezers)[0]});
    ASSERT_EQ(countSince("sound", {"plucker hair pick.mp3"}), 1u);
    std::vector<std::string> frames;
    for (int f = 0; f < 5; ++f) {
        frames.push_back(hand->getImageName());
        loop->frames(6);
    }
    EXPECT_EQ(frames,
              (std::vector<std::string>{"Twezzer_fram_1.png", "Twezzer_fram_2.png", "Twezzer_fram_1.png",
                                        "Twezzer_fram_1.png", "Twezzer_fram_1.png"}));
}

} // namespace
