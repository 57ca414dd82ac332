/*
 * Opens the popup straight from a running play layer, with a chosen difficulty and score, and
 * checks the stored best, its celebration, the button lock and the retry. No ball has to be
 * missed: popupFor sets the score and calls the layer's opening method. Bests go through the
 * shared store to a real file, which lets a test compare what is in memory with what a restart
 * would find.
 */
#include "minigames/WhellGameOverPopup.h"

#include "game/minigames/dodoro_fixture.h"

#include "engine/platform/settings_store.h"
#include "engine/scene/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using game::test::DodoroGame;
using game::test::DodoroTest;

// Backs the shared store with a file of its own, removed before and after each test, so bests do
// not carry over between tests.
class WhellGameOverPopupTest : public DodoroTest {
protected:
    void SetUp() override {
        DodoroTest::SetUp();
        m_file = std::filesystem::temp_directory_path() /
                 ("quillmere-dodoro-store-" + std::to_string(::getpid()) + ".json");
        std::filesystem::remove(m_file);
        ASSERT_TRUE(store().open(m_file.string()));
    }
    void TearDown() override {
        std::filesystem::remove(m_file);
        DodoroTest::TearDown();
    }

    static stage::SettingsStore& store() { return stage::SettingsStore::shared(); }
    // What a restart would read: the flushed file only.
    int durable(const std::string& key) const {
        // A separate store object reads the file itself, so values the shared store holds only in
        // memory do not show up.
        stage::SettingsStore fresh;
        fresh.open(m_file.string());
        return fresh.getIntegerForKey(key);
    }

    // A game at `difficulty` whose score is `score` when the popup opens over it.
    // `opened`: the game time the popup was built at.
    WhellGameOverPopup* popupFor(DodoroGame& game, int difficulty, int score, double* opened = nullptr) {
        game = start(difficulty);
        // Set after start and before the popup opens, which is when the score is compared with the
        // best.
        Var_Counter = score;
        if (opened)
            *opened = director().totalTime();
        game.layer->GameOverPopUpOpen();
        loop->frames(1);
        return game.popup();
    }

    static std::string labelAt(WhellGameOverPopup* popup, stage::Vec2 at) {
        for (const auto& child : popup->getChildren())
            if (auto* label = dynamic_cast<stage::Label*>(child.get()); label && label->getPosition() == at)
                return label->getString();
        // A text no label is expected to have, so a missing label fails the comparison with a
        // readable message.
        return "(none)";
    }

private:
    std::filesystem::path m_file;
};

TEST_F(WhellGameOverPopupTest, ABestIsStoredOnlyWhenBeaten) {
    struct Case {
        const char* name;
        int difficulty;
        int stored; // -1: never stored
        int score;
        int best;
    };
    const Case cases[] = {
        {"fresh install, medium", 2, -1, 12, 12},
        {"equal", 1, 7, 7, 7},
        {"one more", 1, 6, 7, 7},
        {"lower", 3, 9, 4, 9},
        {"zero on a fresh install", 3, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string key = dodoroRudadoBestKey(c.difficulty);
        // Zeroes all three bests, so an earlier case leaves nothing behind and a stored of -1
        // means 0 under the key.
        for (int d = 1; d <= 3; ++d)
            store().setIntegerForKey(dodoroRudadoBestKey(d), 0);
        if (c.stored >= 0)
            store().setIntegerForKey(key, c.stored);
        // Puts the starting values in the file, so the later look at the file compares against a
        // known state.
        store().flush();
        events().mark();

        DodoroGame game;
        double opened = 0.0;
        WhellGameOverPopup* popup = popupFor(game, c.difficulty, c.score, &opened);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(labelAt(popup, {384.0f, 540.0f}), std::to_string(c.score));
        EXPECT_EQ(labelAt(popup, {384.0f, 405.0f}), std::to_string(c.best));
        EXPECT_EQ(store().getIntegerForKey(key), c.best);
        // The test does not flush after the popup opens, so a beaten best is found here only if
        // the game wrote it out.
        EXPECT_EQ(durable(key), c.best);
        // The other difficulties' bests are left alone.
        for (int d = 1; d <= 3; ++d)
            EXPECT_EQ(store().getIntegerForKey(dodoroRudadoBestKey(d)), d == c.difficulty ? c.best : 0);

        // Only a beaten best is celebrated: four sparkles at z 15, 0.25 s apart from the popup's build.
        const bool beaten = c.score > std::max(c.stored, 0);
        std::size_t sparkles = 0;
        for (const auto& child : popup->getChildren())
            if (auto* p = dynamic_cast<stage::ParticleSystem*>(child.get())) {
                ++sparkles;
                EXPECT_EQ(p->getLocalZOrder(), 15);
            }
        EXPECT_EQ(sparkles, beaten ? 4u : 0u);
        // So does the "New best!" badge beside the best, popping in with the first sparkle.
        stage::Sprite* badge = sprite(popup, "NewBest.png");
        EXPECT_EQ(badge != nullptr, beaten);
        if (badge != nullptr) {
            EXPECT_FLOAT_EQ(badge->getScaleX(), 0.0f);
            // About 0.22 s after the build, just short of the first sparkle at 0.25 s.
            loop->wait(0.2);
            EXPECT_FLOAT_EQ(badge->getScaleX(), 0.0f) << "out before the first sparkle";
            loop->wait(0.5);
            EXPECT_FLOAT_EQ(badge->getScaleX(), 1.0f);
            // Both branches wait 1.1 s in all, past the fourth sparkle at 4 x 0.25 = 1.0 s, so the
            // sound count below is final.
            loop->wait(0.4);
        } else {
            loop->wait(1.1);
        }
        const auto sounds = timedSoundsSinceMark();
        ASSERT_EQ(sounds.size(), beaten ? 4u : 0u);
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            EXPECT_EQ(sounds[i].first, "Sparkle " + std::to_string(i + 1) + ".mp3");
            EXPECT_NEAR(sounds[i].second - opened, 0.25 * static_cast<double>(i + 1), 1.0 / 60.0 + 1e-6);
        }
    }
}

TEST_F(WhellGameOverPopupTest, TapsInTheFirstSevenTenthsAreIgnored) {
    DodoroGame game;
    WhellGameOverPopup* popup = popupFor(game, 3, 4);
    ASSERT_NE(popup, nullptr);
    const stage::Vec2 retry = game.onScreen({526.0f, 235.0f});
    // With the frame from popupFor and the one that handles the tap, this press arrives about 0.63
    // s after the build, still inside the 0.7 s lock.
    loop->wait(0.6);
    loop->tap(retry);
    loop->frames(1);
    EXPECT_EQ(director().transition(), nullptr);
    EXPECT_EQ(Var_Counter, 4);
    loop->wait(0.1);
    // Nothing but the buttons answers; nothing reaches the ring below.
    loop->touchDown(game.onScreen({600.0f, 700.0f}));
    // Holding the touch for three frames gives the ring time to turn if the touch got through to
    // it.
    loop->frames(3);
    loop->touchUp(game.onScreen({600.0f, 700.0f}));
    loop->frames(1);
    EXPECT_EQ(game.ring->getRotation(), 0.0f);
    EXPECT_EQ(director().transition(), nullptr);
    loop->tap(retry);
    loop->frames(1);
    expectFadeTo("WhellPlayArea");
    EXPECT_EQ(Var_Counter, 0);
}

TEST_F(WhellGameOverPopupTest, ARetryPlaysTheSameDifficultyAndShowsTheNewBest) {
    DodoroGame game;
    WhellGameOverPopup* popup = popupFor(game, 2, 12);
    ASSERT_NE(popup, nullptr);
    loop->wait(0.7);
    loop->tap(game.onScreen({526.0f, 235.0f}));
    loop->wait(1.1);
    ASSERT_EQ(director().lastEnteredSceneName(), "WhellPlayArea");
    // The old scene's pieces belong to the finished game, so the new scene is searched afresh once
    // the fade is over.
    DodoroGame next = find(director().runningScene());
    ASSERT_NE(next.ring, nullptr);
    EXPECT_EQ(next.ring->getImageName(), "ColorCircle_2.png");
    // The 12 comes from the store, where the popup put it, as the score itself is back at 0.
    EXPECT_EQ(next.best->getString(), "12");
    EXPECT_EQ(next.score->getString(), "0");
    EXPECT_EQ(Var_Counter, 0);
}

TEST_F(WhellGameOverPopupTest, ADifficultyOutsideTheMenusStoresNothing) {
    for (int difficulty : {0, 4, 20}) {
        SCOPED_TRACE("difficulty " + std::to_string(difficulty));
        DodoroGame game;
        WhellGameOverPopup* popup = popupFor(game, difficulty, 5);
        ASSERT_NE(popup, nullptr);
        // With no best kept for such a difficulty, both the board and the popup show 0, even
        // though the score is 5.
        EXPECT_EQ(game.best->getString(), "0");
        EXPECT_EQ(labelAt(popup, {384.0f, 405.0f}), "0");
        EXPECT_TRUE(store().allValues().empty());
    }
}

} // namespace
