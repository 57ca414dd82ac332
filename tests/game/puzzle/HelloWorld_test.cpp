#include "puzzle/HelloWorld.h"

#include "game/puzzle/puzzle_fixture.h"

#include "engine/core/transition.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <functional>

#include <cmath>
#include <string>
#include <vector>

namespace {

using game::test::PuzzleTest;
using stage::Vec2;

// Vertices one guide or traced line takes.
std::size_t verticesPerLine() {
    stage::RefPtr<stage::DrawNode> probe(stage::DrawNode::create());
    probe->drawSegment({0, 0}, {10, 0}, 5.0f, {1, 1, 1, 1});
    return probe->vertexCount();
}

// The play scene as a player sees it.
struct Play {
    HelloWorld* layer = nullptr;
    stage::DrawNode* figure = nullptr;
    stage::DrawNode* drag = nullptr;
    stage::DrawNode* lines = nullptr;
    std::vector<stage::Sprite*> dots;
    stage::Sprite* finger = nullptr;
    stage::Sprite* retry = nullptr;
    stage::Sprite* undo = nullptr;
    stage::Layer* fail = nullptr;
    stage::Layer* win = nullptr;
    stage::Label* timer = nullptr;

    std::size_t traced() const { return lines->vertexCount() / verticesPerLine(); }
    bool failShown() const { return fail->getScaleX() > 0.5f; }
    bool winShown() const { return win->getScaleX() > 0.5f; }
    Vec2 dot(int i) const { return dots.at(static_cast<std::size_t>(i))->getPosition(); }
    // A popup button's place on the screen.
    static Vec2 onScreen(stage::Layer* popup, Vec2 at) { return popup->convertToWorldSpace(at); }
};

class HelloWorldTest : public PuzzleTest {
protected:
    Play start(int level, bool master = false) {
        WhichLevel = level;
        timer_work = master;
        stage::Scene* scene = HelloWorld::createScene();
        director().runWithScene(scene);
        loop->frames(1);
        Play play;
        play.layer = static_cast<HelloWorld*>(scene->getChildren().at(0).get());
        std::vector<stage::DrawNode*> canvases;
        std::vector<stage::Layer*> popups;
        for (const auto& child : play.layer->getChildren()) {
            if (auto* canvas = dynamic_cast<stage::DrawNode*>(child.get()))
                canvases.push_back(canvas);
            else if (auto* popup = dynamic_cast<stage::Layer*>(child.get()))
                popups.push_back(popup);
            else if (auto* label = dynamic_cast<stage::Label*>(child.get()))
                play.timer = label;
            else if (auto* sprite = dynamic_cast<stage::Sprite*>(child.get())) {
                if (sprite->getImageName() == "main_Dot.png")
                    play.dots.push_back(sprite);
                else if (sprite->getImageName() == "retry.png")
                    play.retry = sprite;
                else if (sprite->getImageName() == "undo.png")
                    play.undo = sprite;
            }
        }
        EXPECT_EQ(canvases.size(), 3u);
        EXPECT_EQ(popups.size(), 2u);
        if (canvases.size() == 3 && popups.size() == 2 && !play.dots.empty()) {
            play.figure = canvases[0];
            play.drag = canvases[1];
            play.lines = canvases[2];
            play.fail = popups[0];
            play.win = popups[1];
            // The finger's hit box is added after the level's dots.
            play.finger = play.dots.back();
            play.dots.pop_back();
        }
        return play;
    }

    // Finger down on the first dot, then along straight lines through the others in small steps.
    void drag(const Play& play, const std::vector<int>& path, bool lift = true) {
        loop->touchDown(play.dot(path.front()));
        loop->frames(1);
        for (std::size_t i = 1; i < path.size(); ++i)
            slide(play.dot(path[i - 1]), play.dot(path[i]));
        if (lift) {
            loop->touchUp(play.dot(path.back()));
            loop->frames(1);
        }
    }

    void slide(Vec2 from, Vec2 to) {
        const int steps = std::max(1, static_cast<int>(std::ceil(from.distance(to) / 20.0f)));
        for (int s = 1; s <= steps; ++s) {
            loop->touchMove(from + (to - from) * (static_cast<float>(s) / static_cast<float>(steps)));
            loop->frames(1);
        }
    }
};

TEST_F(HelloWorldTest, BuildsTheLevelWhichLevelNames) {
    for (int level : {1, 14, 20}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const PuzzleLevel& data = puzzleLevel(level);
        Play play = start(level);
        ASSERT_NE(play.figure, nullptr);
        ASSERT_EQ(play.dots.size(), data.dots.size());
        for (std::size_t i = 0; i < data.dots.size(); ++i)
            EXPECT_EQ(play.dots[i]->getPosition(), data.dots[i]);
        // The guide: one segment per figure line; nothing traced or dragged yet.
        EXPECT_EQ(play.figure->vertexCount(), (data.figure.size() - 1) * verticesPerLine());
        EXPECT_TRUE(play.lines->isEmpty());
        EXPECT_TRUE(play.drag->isEmpty());
        EXPECT_FALSE(play.finger->isVisible());
        EXPECT_EQ(play.retry->getPosition(), Vec2(66, 962));
        EXPECT_EQ(play.undo->getPosition(), Vec2(702, 962));
        EXPECT_EQ(play.undo->getScaleX(), -1.0f);
        EXPECT_EQ(play.undo->getScaleY(), 0.8f);
        EXPECT_EQ(play.fail->getScaleX(), 0.0f);
        EXPECT_EQ(play.win->getScaleX(), 0.0f);
        EXPECT_EQ(play.timer, nullptr);
    }
}

TEST_F(HelloWorldTest, Level1TracedAlongItsFigureIsWon) {
    firstRunProgress();
    Play play = start(1);
    events().mark();
    drag(play, {2, 1, 0, 4, 3, 2, 4}, false);
    EXPECT_EQ(play.traced(), 6u);
    EXPECT_FALSE(play.drag->isEmpty());

    // Straight onto dot 1 in one move, so the frame of the last line is known.
    loop->touchMove(play.dot(1));
    loop->frames(1);
    const double wonAt = events().time();
    EXPECT_EQ(play.traced(), 7u);
    // The stroke ends: no yellow line, the hit box shrunk away, the popup on its way.
    EXPECT_TRUE(play.drag->isEmpty());
    EXPECT_EQ(play.finger->getScaleX(), 0.0f);
    EXPECT_EQ(soundCount("Tap Button SFX.mp3"), 1u);
    loop->wait(0.6);
    EXPECT_TRUE(play.winShown());
    EXPECT_FLOAT_EQ(play.win->getScaleX(), 1.0f);
    EXPECT_FALSE(play.failShown());

    // Normal-mode progress only: the next level (index 1) opens.
    EXPECT_EQ(store().getIntegerForKey(levelOpenKey(1)), 0);
    EXPECT_EQ(store().getIntegerForKey(levelOpenTimerKey(1)), 500);
    EXPECT_EQ(store().getFloatForKey(levelCompletTimerKey(0)), 500.0f);

    // Four sparkles, 0.25 s apart, the first 0.25 s after the popup settled (0.3 + 0.3 + 0.05 s).
    loop->wait(1.2);
    std::vector<double> bursts;
    for (const auto& e : events().events())
        if (e.kind == "sound" && e.field("file")->text().starts_with("Sparkle "))
            bursts.push_back(e.t);
    ASSERT_EQ(soundsSinceMark(),
              (std::vector<std::string>{"Tap Button SFX.mp3", "Sparkle 1.mp3", "Sparkle 2.mp3",
                                        "Sparkle 3.mp3", "Sparkle 4.mp3"}));
    ASSERT_EQ(bursts.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(bursts[i] - wonAt, 0.9 + 0.25 * static_cast<double>(i), 1.5 / 60.0)
            << "sparkle " << i + 1;
}

TEST_F(HelloWorldTest, EveryLevelIsWonByTracingItsFigure) {
    for (int level = 1; level <= kPuzzleLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const PuzzleLevel& data = puzzleLevel(level);
        Play play = start(level);
        // Straight from dot to dot, one move each: some dots stand a finger's width apart (level 10's
        // 0 and 6), so a finger gliding along a line may reach a neighbour of the dot it leaves first.
        loop->touchDown(play.dot(data.figure.front()));
        loop->frames(1);
        for (std::size_t i = 1; i < data.figure.size(); ++i) {
            loop->touchMove(play.dot(data.figure[i]));
            loop->frames(1);
        }
        EXPECT_EQ(play.traced(), data.figure.size() - 1);
        loop->wait(0.7);
        EXPECT_TRUE(play.winShown());
        EXPECT_FALSE(play.failShown());
    }
}

TEST_F(HelloWorldTest, DeadEndShowsTheFailPopupAndStoresNothing) {
    Play play = start(1);
    // Round the square and back to the top: dot 0's two lines are used while 1-4 and 2-4 remain.
    drag(play, {0, 1, 2, 3, 4}, false);
    EXPECT_EQ(play.traced(), 4u);
    EXPECT_FALSE(play.drag->isEmpty());
    slide(play.dot(4), play.dot(0));
    EXPECT_EQ(play.traced(), 5u);
    EXPECT_TRUE(play.drag->isEmpty());
    loop->wait(0.6);
    EXPECT_TRUE(play.failShown());
    EXPECT_FALSE(play.winShown());

    // The finger goes on but the stroke has ended.
    slide(play.dot(0), play.dot(4));
    EXPECT_EQ(play.traced(), 5u);
    EXPECT_TRUE(store().allValues().empty());
}

TEST_F(HelloWorldTest, OneMoveReachingTwoJoinedDotsTracesBoth) {
    // Level 10: dots 3 (400,600) and 4 (400,550) lie 50 apart, lines 2-3 and 3-4. A finger at (400,575)
    // reaches both at once (32 x 32 dots): from dot 2 (200,600) the scan takes 3, then 4 from 3.
    Play play = start(10);
    loop->touchDown(play.dot(2));
    loop->frames(1);
    loop->touchMove({400, 575});
    loop->frames(1);
    EXPECT_EQ(play.traced(), 2u);
    // The stroke now stands on dot 4: going on to dot 5 (300,350) traces 4-5.
    slide({400, 575}, play.dot(5));
    EXPECT_EQ(play.traced(), 3u);

    // From dot 4 the same move takes only 4-3: dot 4 is not looked at again in that move, and 3-2 lies
    // too far.
    Play again = start(10);
    loop->touchDown(again.dot(4));
    loop->frames(1);
    loop->touchMove({400, 575});
    loop->frames(1);
    EXPECT_EQ(again.traced(), 1u);
}

TEST_F(HelloWorldTest, AStartedStrokeResumesOnlyFromItsDot) {
    Play play = start(1);
    drag(play, {2, 1, 0, 4});
    ASSERT_EQ(play.traced(), 3u);

    // Dot 2 is not where the stroke stands: dragging from it to dot 3 traces nothing.
    drag(play, {2, 3});
    EXPECT_EQ(play.traced(), 3u);
    EXPECT_TRUE(play.drag->isEmpty());
    // From dot 4 the stroke goes on.
    drag(play, {4, 3});
    EXPECT_EQ(play.traced(), 4u);
}

TEST_F(HelloWorldTest, BeforeTheFirstLineAnotherDotMayStart) {
    Play play = start(1);
    loop->tap(play.dot(3));
    loop->frames(1);
    // 3-0 is no line, 1-0 is: the stroke starts at dot 1.
    drag(play, {1, 0});
    EXPECT_EQ(play.traced(), 1u);
    drag(play, {0, 4});
    EXPECT_EQ(play.traced(), 2u);
}

TEST_F(HelloWorldTest, TouchesUnderAPopupDoNothing) {
    struct Case {
        const char* name;
        std::vector<int> path;
        bool win;
    };
    for (const Case& c :
         {Case{"fail", {0, 1, 2, 3, 4, 0}, false}, Case{"win", {2, 1, 0, 4, 3, 2, 4, 1}, true}}) {
        SCOPED_TRACE(c.name);
        Play play = start(1);
        drag(play, c.path);
        // Past the sparkles too.
        loop->wait(2.0);
        ASSERT_EQ(c.win ? play.winShown() : play.failShown(), true);
        const std::size_t traced = play.traced();
        events().mark();
        // The top buttons, a dot, a drag from the stroke's dot, and a frame corner of the popup.
        for (Vec2 at : {play.retry->getPosition(), play.undo->getPosition(), play.dot(3), Vec2(100, 200)}) {
            loop->tap(at);
            loop->frames(1);
        }
        drag(play, {c.path.back(), 3});
        loop->wait(1.5);
        EXPECT_EQ(play.traced(), traced);
        EXPECT_TRUE(soundsSinceMark().empty());
        EXPECT_EQ(events().find("scene"), nullptr);
    }
}

TEST_F(HelloWorldTest, MasterCountdownEndsInTheFailPopupAfter50s) {
    Play play = start(1, true);
    ASSERT_NE(play.timer, nullptr);
    EXPECT_EQ(play.timer->getString(), "100.00");
    EXPECT_EQ(play.timer->getTag(), 50);
    EXPECT_EQ(play.timer->getFontSize(), 50.0f);
    // In sight, in the top row between the two buttons.
    EXPECT_EQ(play.timer->getPosition(), Vec2(384, 962));

    drag(play, {2, 1});
    // The scene started with the loop's clock; a tick falls every 0.5 s.
    auto waitUntil = [this](double t) { loop->wait(t - events().time()); };
    waitUntil(25.05);
    EXPECT_EQ(play.timer->getString(), "50.00");
    waitUntil(49.95);
    EXPECT_EQ(play.timer->getString(), "1.00");
    EXPECT_EQ(play.fail->getScaleX(), 0.0f);
    waitUntil(50.05);
    EXPECT_EQ(play.timer->getString(), "1.00");
    EXPECT_GT(play.fail->getNumberOfRunningActions(), 0u);
    loop->wait(0.6);
    EXPECT_TRUE(play.failShown());
    // No more ticks, and no more lines.
    EXPECT_EQ(play.layer->getNumberOfRunningActions(), 0u);
    drag(play, {1, 0});
    EXPECT_EQ(play.traced(), 1u);
    EXPECT_TRUE(store().allValues().empty());
}

TEST_F(HelloWorldTest, ADeadEndStopsTheCountdownWhereItStood) {
    Play play = start(1, true);
    loop->wait(2.0);
    drag(play, {0, 1, 2, 3, 4, 0});
    const std::string shown = play.timer->getString();
    loop->wait(5.0);
    EXPECT_TRUE(play.failShown());
    EXPECT_EQ(play.timer->getString(), shown);
    EXPECT_NE(shown, "100.00");
}

TEST_F(HelloWorldTest, AWinStoresTheProgressOfTheModePlayed) {
    struct Case {
        int level;
        bool master;
        double seconds; // waited before the stroke
    };
    for (const Case& c : {Case{5, false, 0.0}, Case{2, true, 15.0}, Case{20, true, 3.0}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.master ? " master" : " normal"));
        store().openInMemory();
        firstRunProgress();
        const auto before = store().allValues();
        Play play = start(c.level, c.master);
        loop->wait(c.seconds);
        const PuzzleLevel& data = puzzleLevel(c.level);
        // The stroke's own moves take a few ticks of their own.
        drag(play, std::vector<int>(data.figure.begin(), data.figure.end()));
        const float ticks = 100.0f - std::stof(c.master ? play.timer->getString() : "100");
        loop->wait(1.0);
        ASSERT_TRUE(play.winShown());

        auto changed = before;
        if (c.master) {
            EXPECT_GE(ticks, static_cast<float>(c.seconds * 2.0));
            changed[levelCompletTimerKey(c.level - 1)] = ticks;
            changed[levelOpenTimerKey(c.level)] = 0;
        } else {
            changed[levelOpenKey(c.level)] = 0;
        }
        EXPECT_EQ(store().allValues(), changed);
    }
}

TEST_F(HelloWorldTest, AMasterResultReplacesTheLastEvenWhenSlower) {
    firstRunProgress();
    for (double seconds : {15.0, 20.0}) {
        Play play = start(2, true);
        loop->wait(seconds + 5.0 / 60.0);
        // One move from dot 1 straight onto each next dot keeps the stroke inside the same tick.
        loop->touchDown(play.dot(1));
        for (int dot : {0, 2, 3, 1, 2, 4, 3})
            loop->touchMove(play.dot(dot));
        loop->frames(1);
        ASSERT_TRUE(play.winShown() || play.win->getNumberOfRunningActions() > 0);
        EXPECT_FLOAT_EQ(store().getFloatForKey(levelCompletTimerKey(1)), static_cast<float>(seconds * 2.0));
    }
}

TEST_F(HelloWorldTest, WaysOutOfTheScene) {
    struct Case {
        const char* name;
        const char* scene;
        std::vector<int> path; // played first
    };
    const Case cases[] = {
        {"retry button", "HelloWorld", {}},
        {"back button", "Levle_Screen", {2, 1}},
        {"back key", "Levle_Screen", {}},
        {"win popup retry", "HelloWorld", {2, 1, 0, 4, 3, 2, 4, 1}},
        {"win popup home", "Levle_Screen", {2, 1, 0, 4, 3, 2, 4, 1}},
        {"fail popup retry", "HelloWorld", {0, 1, 2, 3, 4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play play = start(1);
        if (!c.path.empty()) {
            drag(play, c.path);
            loop->wait(1.0);
        }
        events().mark();
        const std::string name = c.name;
        if (name == "back key")
            loop->backKey();
        else if (name == "retry button")
            loop->tap(play.retry->getPosition());
        else if (name == "back button")
            loop->tap(play.undo->getPosition());
        else if (name == "win popup retry")
            loop->tap(Play::onScreen(play.win, {184, 312}));
        else if (name == "win popup home")
            loop->tap(Play::onScreen(play.win, {584, 312}));
        else
            loop->tap(Play::onScreen(play.fail, {384, 312}));
        loop->frames(1);
        if (name != "back key") {
            EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"Tap Button SFX.mp3"});
            // The press plays for 0.9 s before the fade starts.
            loop->wait(0.85);
            EXPECT_EQ(events().find("scene"), nullptr);
            loop->wait(0.1);
        }
        ASSERT_NE(director().transition(), nullptr);
        EXPECT_FLOAT_EQ(director().transition()->duration(), 0.5f);
        EXPECT_EQ(director().lastEnteredSceneName(), c.scene);
        EXPECT_EQ(WhichLevel, 1);
        loop->wait(0.6);
        EXPECT_EQ(director().transition(), nullptr);
    }
}

TEST_F(HelloWorldTest, OnePressStartsOneSceneChange) {
    // A second tap, the back button and the back key during the retry's press; then the back key
    // during the back button's press and during the back key's own fade.
    struct Case {
        const char* name;
        std::function<void(const Play&)> first;
        const char* scene;
    };
    const Case cases[] = {
        {"retry", [this](const Play& p) { loop->tap(p.retry->getPosition()); }, "HelloWorld"},
        {"back button", [this](const Play& p) { loop->tap(p.undo->getPosition()); }, "Levle_Screen"},
        {"back key", [this](const Play&) { loop->backKey(); }, "Levle_Screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play play = start(1);
        events().mark();
        c.first(play);
        loop->wait(0.3);
        loop->tap(play.retry->getPosition());
        loop->tap(play.undo->getPosition());
        loop->wait(0.07);
        loop->backKey();
        loop->wait(2.0);
        std::vector<std::string> entered;
        const auto& all = events().events();
        for (std::size_t i = events().markIndex(); i < all.size(); ++i)
            if (all[i].kind == "scene")
                entered.push_back(all[i].field("name")->text());
        EXPECT_EQ(entered, std::vector<std::string>{c.scene});
    }
}

} // namespace
