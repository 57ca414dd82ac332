/*
 * Plays a round until a missed ball brings up the popup, then checks what it shows, when its
 * buttons answer and where each way out leads. Each test begins with loseWith, which runs the real
 * play scene rather than building the popup alone, so timing, input and scene changes are those of
 * a game. Score, difficulty and bests live in globals and the shared store, so the tests write and
 * read them directly.
 */
#include "minigames/GameOverPopup.h"

#include "app/game_state.h"

#include "game/minigames/didiv_urez_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::test::DidivUrezTest;
using stage::Vec2;

class GameOverPopupTest : public DidivUrezTest {
protected:
    // A game at `difficulty` that ends with `score`; returns once the popup is up.
    GameOverPopup* loseWith(int difficulty, int score) {
        start(difficulty);
        // The score is written after start, because a new game begins at 0, and before the
        // landing, because a miss leaves it as it stands.
        var_ScoreCounter = score;
        turnAway();
        waitForLanding();
        // The popup follows the miss by 0.6 s, so its button lock has barely begun when this
        // returns; tests that press a button wait 0.2 s more.
        loop->wait(0.6);
        return popup();
    }

    // Finds a label by its exact position among the popup's direct children, so moving a label in
    // the layout makes this return null.
    static stage::Label* labelOf(const GameOverPopup* p, Vec2 at) {
        for (const auto& child : p->getChildren())
            if (auto* l = dynamic_cast<stage::Label*>(child.get()); l && l->getPosition() == at)
                return l;
        return nullptr;
    }

    // A point of the popup (the play layer's coordinates), tapped.
    void tapPopup(GameOverPopup* p, Vec2 at) {
        loop->tap(p->convertToWorldSpace(at));
        // Input is handled when a frame runs, so a tap has no effect until this one.
        loop->frames(1);
    }
};

TEST_F(GameOverPopupTest, ShowsTheScoreAndTheBest) {
    struct Case {
        int stored;
        int score;
        const char* best;
    };
    // The popup shows the larger of the stored best and the score: 0 and 0 give 0, 4 and 9 give 9,
    // 12 and 3 give 12.
    for (const Case c : {Case{0, 0, "0"}, Case{4, 9, "9"}, Case{12, 3, "12"}}) {
        SCOPED_TRACE(c.score);
        director().reset();
        store().openInMemory();
        // Difficulty 1 keeps its best under key1, which has to be there before the game starts.
        store().setIntegerForKey("key1", c.stored);
        GameOverPopup* p = loseWith(1, c.score);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(labelOf(p, {384, 540}), nullptr);
        ASSERT_NE(labelOf(p, {384, 405}), nullptr);
        EXPECT_EQ(labelOf(p, {384, 540})->getString(), std::to_string(c.score));
        EXPECT_EQ(labelOf(p, {384, 405})->getString(), c.best);
        EXPECT_EQ(sprite(p, "GameOver.png")->getPosition(), Vec2(384, 820));
        EXPECT_EQ(sprite(p, "TransparentBg.png")->getScale(), 1.4f);
    }
}

TEST_F(GameOverPopupTest, ButtonsWaitOutTheLockThenRetryStartsAFreshGame) {
    GameOverPopup* p = loseWith(2, 5);
    ASSERT_NE(p, nullptr);
    const Vec2 retry = sprite(p, "RetryBtn.png")->getPosition();
    events().mark();
    // This press comes inside the lock: it must neither start a scene change nor make a sound.
    tapPopup(p, retry);
    EXPECT_EQ(director().transition(), nullptr);
    EXPECT_TRUE(soundsSinceMark().empty());
    loop->wait(0.2);
    tapPopup(p, retry);
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"Tap Button SFX.mp3"});
    ASSERT_NE(director().transition(), nullptr);
    EXPECT_FLOAT_EQ(director().transition()->duration(), 1.0f);
    // The new scene has already been entered while the fade is still running, so its name and the
    // reset score can be read at once.
    EXPECT_EQ(director().lastEnteredSceneName(), "PlayArea");
    EXPECT_EQ(var_ScoreCounter, 0);
    EXPECT_EQ(WhichLevel, 2);
    // The lost game's 5 was stored as the best of difficulty 2, and the retry keeps it.
    EXPECT_EQ(store().getIntegerForKey("key2"), 5);
}

TEST_F(GameOverPopupTest, HomeLeavesForTheDifficultyMenu) {
    GameOverPopup* p = loseWith(3, 0);
    ASSERT_NE(p, nullptr);
    loop->wait(0.2);
    tapPopup(p, {240, 235});
    ASSERT_NE(director().transition(), nullptr);
    EXPECT_FLOAT_EQ(director().transition()->duration(), 1.0f);
    EXPECT_EQ(director().lastEnteredSceneName(), "LevelScreenWhell");
}

TEST_F(GameOverPopupTest, TheFirstButtonPressedTakesThePopupsInput) {
    // Two fingers, or a double tap faster than a frame: retry, then home, reach the popup in one frame.
    GameOverPopup* p = loseWith(2, 0);
    ASSERT_NE(p, nullptr);
    loop->wait(0.2);
    events().mark();
    // No frame runs between the two taps, so both are waiting when the single frame below handles
    // input.
    for (Vec2 at : {sprite(p, "RetryBtn.png")->getPosition(), Vec2{240, 235}}) {
        loop->touchDown(p->convertToWorldSpace(at));
        loop->touchUp(p->convertToWorldSpace(at));
    }
    loop->frames(1);
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"Tap Button SFX.mp3"});
    EXPECT_FALSE(dispatcher().isEnabled());
    EXPECT_EQ(director().lastEnteredSceneName(), "PlayArea");
    // Waiting past the 1 s fade gives a second scene change time to show up in the log.
    loop->wait(1.5);
    EXPECT_EQ(kindsSinceMark({"scene"}), std::vector<std::string>{"scene"});
    EXPECT_EQ(director().lastEnteredSceneName(), "PlayArea");
}

TEST_F(GameOverPopupTest, TakesEveryTouchAwayFromThePlayScene) {
    GameOverPopup* p = loseWith(1, 0);
    ASSERT_NE(p, nullptr);
    // The button lock is over by now, so it is the popup itself that must hold these touches back.
    loop->wait(1.0);
    const int before = tag();
    // The wheel's halves, the pause button and the play scene's home button.
    for (Vec2 at : {Vec2{200, 400}, Vec2{600, 400}, Vec2{74, 942}, Vec2{74, 1042}})
        tapPopup(p, at);
    EXPECT_EQ(tag(), before);
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(director().transition(), nullptr);
}

TEST_F(GameOverPopupTest, BackKeyLeavesThroughThePlaySceneInTheSamePass) {
    ASSERT_NE(loseWith(2, 0), nullptr);
    // The key is pressed without the extra 0.2 s: the lock that holds the buttons does not hold
    // it.
    loop->backKey();
    loop->frames(1);
    ASSERT_NE(director().transition(), nullptr);
    EXPECT_FLOAT_EQ(director().transition()->duration(), 1.0f);
    EXPECT_EQ(director().lastEnteredSceneName(), "LevelScreenWhell");
    loop->wait(1.1);
    EXPECT_TRUE(dispatcher().isEnabled());
    EXPECT_EQ(director().transition(), nullptr);
}

} // namespace
