/*
 * Drives the difficulty menu with taps and the back key, then checks which scene it fades to and
 * what it leaves in the globals. The menu takes its game from ChoiseLevel, so that global is
 * written before the scene is built. A choice is reported to the next screen through WhichLevel or
 * choise_cirlce, depending on the game.
 */
#include "screens/LevelScreenWhell.h"

#include "game/screens/navigation_fixture.h"

#include <gtest/gtest.h>

namespace {

using game::test::NavigationTest;
using stage::Vec2;

class DifficultyMenuTest : public NavigationTest {
protected:
    // ChoiseLevel must be set before createScene, because the banner and the destinations follow
    // from it. The reset lets a loop build one menu after another within a single test.
    stage::Node* startMenu(int game) {
        director().reset();
        ChoiseLevel = game;
        menu = start(LevelScreenWhell::createScene());
        loop->frames(1);
        return menu;
    }

    stage::Node* menu = nullptr;
};

TEST_F(DifficultyMenuTest, EveryChoiceStartsItsGameWithItsDifficulty) {
    struct Case {
        int game;
        int difficulty;
        const char* scene;
        int whichLevel;
        int circle;
        float fade;
    };
    // Games 1 and 2 put the difficulty in WhichLevel and leave the circle at 1. Game 3 leaves
    // WhichLevel at 0 and uses the circle instead, out of order: difficulty 2 gives circle 3 and
    // difficulty 3 gives circle 2.
    const Case cases[] = {
        {1, 1, "WhellPlayArea", 1, 1, 1.0f}, {1, 2, "WhellPlayArea", 2, 1, 1.0f},
        {1, 3, "WhellPlayArea", 3, 1, 1.0f}, {2, 1, "PlayArea", 1, 1, 1.0f},
        {2, 2, "PlayArea", 2, 1, 1.0f},      {2, 3, "PlayArea", 3, 1, 1.0f},
        {3, 1, "Crsy_Circle", 0, 1, 0.5f},   {3, 2, "Crsy_Circle", 0, 3, 0.5f},
        {3, 3, "Crsy_Circle", 0, 2, 0.5f},
    };
    const Vec2 buttons[] = {{157, 766}, {257, 526}, {357, 286}};
    const char* names[] = {"Easy", "Medium", "Hard"};
    for (const Case& c : cases) {
        // The button and its label start the same game.
        for (bool onLabel : {false, true}) {
            SCOPED_TRACE(std::to_string(c.game) + "/" + std::to_string(c.difficulty) +
                         (onLabel ? " label" : ""));
            // Both globals go back to their starting values each round, so a value stored by the
            // previous case cannot pass for this one's.
            WhichLevel = 0;
            choise_cirlce = 1;
            startMenu(c.game);
            stage::Label* caption = label(menu, names[c.difficulty - 1]);
            ASSERT_NE(caption, nullptr);
            tapAt(menu, onLabel ? caption->getPosition() : buttons[c.difficulty - 1]);
            loop->frames(1);
            EXPECT_FALSE(dispatcher().isEnabled());
            EXPECT_EQ(WhichLevel, c.whichLevel);
            EXPECT_EQ(choise_cirlce, c.circle);
            expectFadeTo(c.scene, c.fade);
        }
    }
}

TEST_F(DifficultyMenuTest, BannerShowsTheChosenGameAndEachArrivalAsksForOneInterstitial) {
    const char* titles[] = {"Dodoro Rudado", "Didiv Urez", "Doruz Eriri"};
    const stage::Color3B tints[] = {{209, 83, 130}, {110, 91, 204}, {255, 108, 0}};
    for (int game = 1; game <= 3; ++game) {
        startMenu(game);
        // The count runs on across the resets: one request after the first menu, two after the
        // second.
        EXPECT_EQ(interstitials(), static_cast<std::size_t>(game));
        stage::Label* title = label(menu, titles[game - 1]);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getParent()->getColor(), tints[game - 1]);
        EXPECT_EQ(title->getParent()->getPosition(), Vec2(384, 974));
    }
    loop->wait(3.0);
    // Three seconds spent on the last menu must not add a fourth request.
    EXPECT_EQ(interstitials(), 3u);
}

TEST_F(DifficultyMenuTest, HomeAndBackKeyFadeToTheMiniGameMenu) {
    for (bool back : {false, true}) {
        startMenu(2);
        if (back)
            loop->backKey();
        else
            tapAt(menu, {69.0f, 1038.0f});
        loop->frames(1);
        EXPECT_FALSE(dispatcher().isEnabled());
        expectFadeTo("MainLevleScreen", 1.0f);
        // Leaving without a choice stores no difficulty.
        EXPECT_EQ(WhichLevel, 0);
    }
}

} // namespace
