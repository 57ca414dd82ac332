/*
 * Runs the level-select screen in a headless loop and checks which level buttons can be used or
 * seen, what they say and where taps and the back key lead. A test first writes progress into the
 * settings store if it needs any, then calls start(), which builds the screen for one mode and
 * collects its buttons by picture name. From there the test taps at the sprites' positions, lets
 * time pass and reads scale, opacity, labels and the event log. Progress has to be stored before
 * start(), and waits matter because pages and scene changes are animated.
 */
#include "puzzle/Levle_Screen.h"

#include "game/puzzle/puzzle_fixture.h"

#include "engine/core/transition.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::test::PuzzleTest;
using stage::Vec2;

// The screen's buttons as borrowed pointers: the scene's nodes own the sprites, so a Select is
// good only while the scene it came from is alive. levels[k] is the button of level k + 1.
struct Select {
    std::vector<stage::Sprite*> levels;
    stage::Sprite* next = nullptr;
    stage::Sprite* prv = nullptr;
    stage::Sprite* home = nullptr;

    // Levels whose buttons show (numbers 1..20).
    std::vector<int> shown() const {
        // Buttons of other pages stay in the scene, so scale is what tells a visible page from a
        // hidden one. The 0.5 threshold leaves out buttons that have barely begun to grow.
        std::vector<int> out;
        for (std::size_t k = 0; k < levels.size(); ++k)
            if (levels[k]->getScaleX() > 0.5f)
                out.push_back(static_cast<int>(k) + 1);
        return out;
    }
    // Open levels by number, told by full opacity. Scale plays no part, so this covers all pages
    // and works even before the first page has grown in.
    std::vector<int> usable() const {
        std::vector<int> out;
        for (std::size_t k = 0; k < levels.size(); ++k)
            if (levels[k]->getOpacity() == 255)
                out.push_back(static_cast<int>(k) + 1);
        return out;
    }
    // The labels on a level's button: its number, then its master-mode result if it has one.
    std::vector<std::string> texts(int level) const {
        // Labels come out in child order, which is why the tests can expect the number first and
        // the time second. Children that are not labels are skipped, and at() throws for a level
        // without a button.
        std::vector<std::string> out;
        for (const auto& child : levels.at(static_cast<std::size_t>(level - 1))->getChildren())
            if (auto* label = dynamic_cast<stage::Label*>(child.get()))
                out.push_back(label->getString());
        return out;
    }
};

class LevleScreenTest : public PuzzleTest {
protected:
    // The mode flag is set before createScene() so that the scene is built for that mode. The
    // single frame afterwards puts the scene on stage but leaves the first page still growing,
    // which the fresh-install test relies on.
    Select start(bool master) {
        timer_work = master;
        stage::Scene* scene = Levle_Screen::createScene();
        director().runWithScene(scene);
        loop->frames(1);
        Select select;
        // The buttons are children of the scene's first child. Level buttons share one picture, so
        // their number comes solely from the order in which they are met.
        for (const auto& child : scene->getChildren().at(0)->getChildren()) {
            auto* sprite = dynamic_cast<stage::Sprite*>(child.get());
            if (!sprite)
                continue;
            const std::string& image = sprite->getImageName();
            if (image == "levelnuber_btn.png")
                select.levels.push_back(sprite);
            else if (image == "NextBtn_Lv.png")
                select.next = sprite;
            else if (image == "Prv_Btn_Lv.png")
                select.prv = sprite;
            else if (image == "PlayareaHomeBtn.png")
                select.home = sprite;
        }
        // A non-fatal check, because the fatal ASSERT_ macros can be used only in functions that
        // return void.
        EXPECT_EQ(select.levels.size(), 20u);
        return select;
    }
};

TEST_F(LevleScreenTest, FreshInstallOpensOnlyLevel1InBothModes) {
    firstRunProgress();
    // The second round builds a new screen over the same stored progress, so both modes are
    // checked against one fresh install.
    for (bool master : {false, true}) {
        SCOPED_TRACE(master ? "master" : "normal");
        Select select = start(master);
        EXPECT_EQ(select.usable(), std::vector<int>{1});
        for (int level = 1; level <= 20; ++level)
            EXPECT_EQ(select.texts(level), std::vector<std::string>{std::to_string(level)});
        // The first page grows in.
        EXPECT_TRUE(select.shown().empty());
        // Long enough for the first page to reach full size; the check just above sees no button
        // over half scale.
        loop->wait(0.6);
        EXPECT_EQ(select.shown(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        // Index 4 is level 5, the middle of the 3 by 3 grid. Columns stand at x 175, 375 and 575,
        // rows at y 744, 544 and 344. Level 18 takes the last place of page two, and level 19 the
        // first place of page three.
        EXPECT_EQ(select.levels[4]->getPosition(), Vec2(375, 544));
        EXPECT_EQ(select.levels[17]->getPosition(), Vec2(575, 344));
        EXPECT_EQ(select.levels[18]->getPosition(), Vec2(175, 744));
        // On the first page there is nothing to go back to, so the back arrow is dimmed to 150
        // while the next arrow stays at 255.
        EXPECT_EQ(select.prv->getOpacity(), 150);
        EXPECT_EQ(select.next->getOpacity(), 255);
    }
    // Every build asks for an interstitial.
    EXPECT_EQ(interstitials(), 2u);
}

TEST_F(LevleScreenTest, EachModeShowsItsOwnProgress) {
    firstRunProgress();
    // Normal: level 1 won. Master: levels 1 to 3 won, level 3 in 37 ticks.
    store().setIntegerForKey(levelOpenKey(1), 0);
    // Store keys count from 0, so key 1 belongs to level 2. Opening keys 1 to 3 on top of the
    // fresh install's key 0 gives master levels 1 to 4.
    store().setIntegerForKey(levelOpenTimerKey(1), 0);
    store().setIntegerForKey(levelOpenTimerKey(2), 0);
    store().setIntegerForKey(levelOpenTimerKey(3), 0);
    // Results use the same numbering: key 0 holds level 1's time, shown as "12.00". Level 4 keeps
    // the fresh install's 500 and so shows no time.
    store().setFloatForKey(levelCompletTimerKey(0), 12.0f);
    store().setFloatForKey(levelCompletTimerKey(1), 80.5f);
    store().setFloatForKey(levelCompletTimerKey(2), 37.0f);

    Select normal = start(false);
    EXPECT_EQ(normal.usable(), (std::vector<int>{1, 2}));
    // Level 3 has a master time in the store by now, but the normal screen must not show it.
    EXPECT_EQ(normal.texts(3), std::vector<std::string>{"3"});

    Select master = start(true);
    EXPECT_EQ(master.usable(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(master.texts(1), (std::vector<std::string>{"1", "12.00"}));
    EXPECT_EQ(master.texts(2), (std::vector<std::string>{"2", "80.50"}));
    EXPECT_EQ(master.texts(3), (std::vector<std::string>{"3", "37.00"}));
    EXPECT_EQ(master.texts(4), std::vector<std::string>{"4"});
}

TEST_F(LevleScreenTest, PagesTurnBothWays) {
    Select select = start(false);
    // Lets the first page finish growing, so the first tap meets a screen at rest.
    loop->wait(0.7);
    struct Step {
        stage::Sprite* button;
        std::vector<int> shown;
        int nextOpacity;
        int prvOpacity;
    };
    // Steps build on one another, since the page reached by one tap is where the next begins. The
    // lists follow nine levels to a page, which leaves 19 and 20 alone on the third.
    const Step steps[] = {
        {select.next, {10, 11, 12, 13, 14, 15, 16, 17, 18}, 255, 255},
        {select.next, {19, 20}, 150, 255},
        {select.next, {19, 20}, 150, 255}, // dimmed: nothing happens
        {select.prv, {10, 11, 12, 13, 14, 15, 16, 17, 18}, 255, 255},
        {select.prv, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 255, 150},
        {select.prv, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 255, 150},
    };
    int step = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(++step));
        loop->tap(s.button->getPosition());
        // Covers the whole page turn, so scale and opacity are read after the animation has ended.
        loop->wait(1.0);
        EXPECT_EQ(select.shown(), s.shown);
        EXPECT_EQ(select.next->getOpacity(), s.nextOpacity);
        EXPECT_EQ(select.prv->getOpacity(), s.prvOpacity);
    }
    // Four turns, four taps heard; the dimmed buttons are silent.
    EXPECT_EQ(soundCount("Tap Button SFX.mp3"), 4u);
    EXPECT_EQ(director().lastEnteredSceneName(), "Levle_Screen");
}

TEST_F(LevleScreenTest, TurningBackWhileAPageGrowsInShowsOnlyOnePage) {
    Select select = start(false);
    loop->wait(0.7);
    loop->tap(select.next->getPosition());
    // Three frames are far less than the turn takes, so the back tap lands while page two is still
    // growing. If its growth went on after the turn back, levels of both pages would show at the
    // end.
    loop->frames(3);
    loop->tap(select.prv->getPosition());
    loop->wait(1.0);
    EXPECT_EQ(select.shown(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(LevleScreenTest, AnOpenLevelSlidesInItsPlayScene) {
    firstRunProgress();
    // Key 10 opens level 11, the second button of page two. Level 2 stays locked at the same spot
    // on page one, which lets the test tell the two buttons apart by what a tap does.
    store().setIntegerForKey(levelOpenKey(10), 0);
    Select select = start(false);
    loop->wait(0.7);
    // Locked level 2: nothing, not even a sound.
    loop->tap(select.levels[1]->getPosition());
    loop->wait(1.0);
    EXPECT_EQ(soundCount("Tap Button SFX.mp3"), 0u);

    loop->tap(select.next->getPosition());
    loop->wait(1.0);
    // Level 11 stands where level 2 stood; a hidden button of the first page there takes no tap.
    events().mark();
    loop->tap(select.levels[10]->getPosition());
    // The level number is set at the tap itself, well before the play scene is entered.
    EXPECT_EQ(WhichLevel, 11);
    loop->wait(0.3);
    // A second tap and the back key during the press start no other scene change.
    loop->tap(select.levels[10]->getPosition());
    loop->backKey();
    // With the 0.3 seconds before, about 0.85 seconds have passed since the tap, and no scene may
    // have been entered yet. The next 0.1 seconds must bring the change, which pins the delay down
    // to a narrow window.
    loop->wait(0.55);
    EXPECT_EQ(events().find("scene"), nullptr);
    loop->wait(0.1);
    ASSERT_NE(director().transition(), nullptr);
    EXPECT_FLOAT_EQ(director().transition()->duration(), 0.5f);
    EXPECT_EQ(director().lastEnteredSceneName(), "HelloWorld");
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"Tap Button SFX.mp3"});
    loop->wait(1.0);
    // One entry shows that the second tap did not start the play scene again, and none for
    // Main_Screen1 shows that the back key was ignored.
    EXPECT_EQ(scenesEntered("HelloWorld"), 1u);
    EXPECT_EQ(scenesEntered("Main_Screen1"), 0u);
}

TEST_F(LevleScreenTest, HomeAndBackKeyLeadToTheModeSelect) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "home");
        // Starts in master mode, so that finding timer_work false at the end proves the mode was
        // reset and not merely left alone.
        Select select = start(true);
        // The back key is pressed after 0.1 seconds, while the page is still growing in, whereas
        // the home button is given time to settle before it is tapped.
        loop->wait(key ? 0.1 : 1.2);
        events().mark();
        if (key)
            loop->backKey();
        else
            loop->tap(select.home->getPosition());
        loop->frames(1);
        // Only the home button delays the change, by 0.85 to 0.95 seconds as for a level button.
        // The back key must have started its transition within the one frame above.
        if (!key) {
            loop->wait(0.85);
            EXPECT_EQ(events().find("scene"), nullptr);
            loop->wait(0.1);
        }
        ASSERT_NE(director().transition(), nullptr);
        EXPECT_FLOAT_EQ(director().transition()->duration(), 0.5f);
        EXPECT_EQ(director().lastEnteredSceneName(), "Main_Screen1");
        loop->wait(1.0);
        // The mode select sets the mode back to normal.
        EXPECT_FALSE(timer_work);
    }
}

} // namespace
