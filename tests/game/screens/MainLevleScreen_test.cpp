/*
 * Checks the menu where a mini-game is picked. Each game button stores its number in ChoiseLevel
 * and fades to the difficulty menu, while home and the back key lead elsewhere. The buttons grow
 * in and the back key sleeps at first, so how long a test waits before its input is part of what
 * it checks.
 */
#include "screens/MainLevleScreen.h"

#include "game/screens/navigation_fixture.h"

#include <gtest/gtest.h>

namespace {

using game::test::NavigationTest;
using stage::Vec2;

class MiniGameMenuTest : public NavigationTest {
protected:
    // For tests that tap the buttons. The back key test builds the scene itself, because this wait
    // would already be past the key's first second.
    stage::Node* startMenu() {
        director().reset();
        menu = start(MainLevleScreen::createScene());
        // The game buttons have grown in by now.
        loop->wait(1.6);
        return menu;
    }

    stage::Node* menu = nullptr;
};

TEST_F(MiniGameMenuTest, EachGameButtonStoresItsChoiceAndFadesToTheDifficultyMenu) {
    struct Case {
        Vec2 at;
        const char* title;
        stage::Color3B tint;
    };
    const Case cases[] = {{{384, 762}, "Dodoro Rudado", {209, 83, 130}},
                          {{384, 562}, "Didiv Urez", {110, 91, 204}},
                          {{384, 362}, "Doruz Eriri", {255, 108, 0}}};
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.title);
        // Cleared each round so that the number found afterwards must come from this tap.
        ChoiseLevel = 0;
        startMenu();
        stage::Label* title = label(menu, c.title);
        ASSERT_NE(title, nullptr);
        // The caption is a child of its button, so the button is reached through it; position and
        // tint belong to the parent.
        stage::Node* button = title->getParent();
        EXPECT_EQ(button->getPosition(), c.at);
        EXPECT_EQ(button->getColor(), c.tint);
        // The tint is the button's alone.
        EXPECT_EQ(title->getColor(), stage::Color3B(255, 255, 255));

        // Off the button's middle, on its edge.
        tapAt(menu, {c.at.x - 250.0f, c.at.y + 70.0f});
        loop->frames(1);
        // Buttons count from 0 here and stored games from 1: the middle button stores 2.
        EXPECT_EQ(ChoiseLevel, i + 1);
        expectFadeTo("LevelScreenWhell", 0.5f);
    }
}

TEST_F(MiniGameMenuTest, HomeBlocksTapsAndFadesToTheModeSelectAfterTheSquash) {
    startMenu();
    tapAt(menu, {90.0f, 1018.0f});
    loop->frames(1);
    // A tap on the second game would store 2 if it were heard during the home button's squash.
    tapAt(menu, {384.0f, 562.0f});
    loop->frames(1);
    EXPECT_EQ(ChoiseLevel, 0);
    EXPECT_EQ(director().transition(), nullptr);
    loop->wait(0.4);
    expectFadeTo("Main_Screen1", 0.5f);
}

TEST_F(MiniGameMenuTest, BackKeyWakesAfterOneSecondAndFadesToTheSalonHub) {
    director().reset();
    menu = start(MainLevleScreen::createScene());
    // The first press comes at 0.9 s and is ignored. One frame and 0.2 s later about 1.12 s have
    // passed, and the same key works.
    loop->wait(0.9);
    loop->backKey();
    loop->frames(1);
    EXPECT_EQ(director().transition(), nullptr);
    loop->wait(0.2);
    loop->backKey();
    loop->frames(1);
    expectFadeTo("Level_screen", 1.0f);
}

} // namespace
