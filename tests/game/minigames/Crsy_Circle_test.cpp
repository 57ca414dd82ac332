// Doruz Eriri through the headless loop: the needle turns one step a frame, the tip hides the target's
// markers, and taps score or lose by how many of them are still shown.
#include "minigames/Crsy_Circle.h"

#include "app/GameApplication.h"
#include "app/game_state.h"
#include "minigames/colour_symbols.h"
#include "minigames/doruz_eriri_rules.h"

#include "game/minigames/arcade_fixture.h"

#include "game/screens/navigation_fixture.h"

#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/layer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using game::test::NavigationTest;

// Anywhere on the play area away from the buttons.
constexpr stage::Vec2 kPlayTap{384.0f, 600.0f};
constexpr stage::Vec2 kHome{71.0f, 1041.0f};
constexpr stage::Vec2 kPause{69.0f, 938.0f};
constexpr stage::Vec2 kPopupRetry{533.0f, 220.0f};
constexpr stage::Vec2 kPopupHome{245.0f, 216.0f};
// A full turn at the slowest speed, and then some.
constexpr int kTurnFrames = 400;

// A game is started with play() and then judged only by what the scene shows: marker visibility,
// the needle's tint and rotation, label texts and the popup's visibility, besides the stored
// settings and the event log. Call play() before the helpers that read the scene, since they go
// through `game` and `segments`, which it sets.
class CrsyCircleTest : public NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        struct Picture {
            const char* name;
            int width;
            int height;
        };
        static const Picture kPictures[] = {
            {"circle_1.png", 560, 560},       {"circle_2.png", 560, 560},
            {"circle_3.png", 560, 560},       {"Line_Big.png", 92, 464},
            {"CloseNormal.png", 26, 26},      {"PausePlayArea.png", 90, 90},
            {"TransparentBg.png", 768, 1024}, {"TransparentResume.png", 440, 190},
            {"GameOver.png", 520, 150},       {"High-Scorelbl.png", 300, 60},
            {"YourScore.png", 300, 60},       {"RetryBtn.png", 130, 130},
        };
        for (const Picture& p : kPictures)
            addPicture(p.name, p.width, p.height);
        addSounds(
            {"RoundCircleWrong1.mp3", "Sparkle 1.mp3", "Sparkle 2.mp3", "Sparkle 3.mp3", "Sparkle 4.mp3"});
    }

    // The file name stays empty unless a test called useStoreFile(), so the other tests have
    // nothing to remove.
    void TearDown() override {
        NavigationTest::TearDown();
        if (!m_storeFile.empty())
            std::filesystem::remove(m_storeFile);
    }

    // A fresh game of the variant, its first frame run.
    void play(int variant) {
        // createScene() takes no argument: the variant reaches it through this global, which
        // therefore has to be set first. targetColour() reads the same global later, so a test
        // must not change it in the middle of a game.
        choise_cirlce = variant;
        // Resetting first lets a test call play() again and again in a loop, each time with a new
        // scene.
        director().reset();
        game = start(Crsy_Circle::createScene());
        // The number of markers this ring really uses. The layer holds five in each variant, and
        // shown() looks at the first `segments` of them only.
        segments = ringVariant(variant).segments;
        loop->frames(1);
    }

    // The settings store kept in a file, so a flush can be told from a plain write.
    void useStoreFile() {
        // The process id keeps test processes running side by side from writing the same file.
        m_storeFile = std::filesystem::temp_directory_path() /
                      ("quillmere-crsy-" + std::to_string(::getpid()) + ".settings");
        // A file left by an earlier run with the same process id would bring old scores in, so it
        // goes before the store is opened.
        std::filesystem::remove(m_storeFile);
        stage::SettingsStore::shared().open(m_storeFile.string());
    }
    // What a restart would read back: only flushed values.
    int flushedInt(const std::string& key) const {
        // A second store opened on the same file knows nothing of the shared store's memory, so a
        // value set but not flushed does not show up here.
        stage::SettingsStore fresh;
        fresh.open(m_storeFile.string());
        return fresh.getIntegerForKey(key);
    }

    // M1..M5 in order: the layer's own "CloseNormal.png" children.
    std::vector<stage::Sprite*> markers() const {
        // Only direct children are searched. The tip's box uses the same picture but hangs on the
        // needle, so it is not taken for a marker. The numbering rests on the order in which the
        // layer holds its children.
        std::vector<stage::Sprite*> found;
        for (const auto& child : game->getChildren())
            if (auto* s = dynamic_cast<stage::Sprite*>(child.get());
                s && s->getImageName() == "CloseNormal.png")
                found.push_back(s);
        return found;
    }
    // Marker numbers shown among the ring's own.
    std::vector<int> shown() const {
        std::vector<int> numbers;
        std::vector<stage::Sprite*> all = markers();
        for (int i = 0; i < segments; ++i)
            if (all[static_cast<std::size_t>(i)]->isVisible())
                numbers.push_back(i + 1);
        return numbers;
    }
    // The target colour by the needle's tint; 0 when the shown markers are not that colour's ends.
    int targetColour() const {
        // Finds the colour whose tint the needle has, then checks that the markers still shown are
        // among that colour's two ends. For example, variant 1 starts with the tint (0, 220, 32)
        // and markers 2 and 3 shown, which gives colour 3. One marker left is enough; with none
        // left the answer is 0, as it is for a tint that matches no colour.
        const RingVariant& ring = ringVariant(choise_cirlce);
        const std::vector<int> now = shown();
        for (int c = 1; c <= ring.segments; ++c) {
            if (needle()->getColor() != ring.colours[static_cast<std::size_t>(c)])
                continue;
            const auto& b = ring.bounds[static_cast<std::size_t>(c)];
            for (int m : now)
                if (m != b[0] && m != b[1])
                    return 0;
            return now.empty() ? 0 : c;
        }
        return 0;
    }

    stage::Sprite* needle() const { return sprite(game, "Line_Big.png"); }
    // Reached through the parent of its title picture, so that picture has to exist even while the
    // popup is hidden.
    stage::Node* popup() const { return sprite(game, "GameOver.png")->getParent(); }
    bool lost() const { return popup()->isVisible(); }
    // Told from the layer's other labels by its font size of 90. Callers use the result unchecked,
    // so a change of that size in the scene has to be made here too.
    stage::Label* scoreLabel() const {
        for (const auto& child : game->getChildren())
            if (auto* l = dynamic_cast<stage::Label*>(child.get()); l && l->getFontSize() == 90.0f)
                return l;
        return nullptr;
    }
    // The popup's score and best labels, by their places.
    std::string popupText(stage::Vec2 at) const {
        // The position must match exactly. If no label stands there, the "?" makes the comparison
        // fail with a readable message.
        for (const auto& child : popup()->getChildren())
            if (auto* l = dynamic_cast<stage::Label*>(child.get()); l && l->getPosition() == at)
                return l->getString();
        return "?";
    }
    std::string popupScore() const { return popupText({348.0f, 354.0f}); }
    std::string popupBest() const { return popupText({344.0f, 512.0f}); }
    static float speed() { return stage::SettingsStore::shared().getFloatForKey(kSpeedKey); }

    // Frames until exactly one of the target's markers is left: the tip is inside the target.
    void toInside() {
        // Runs no frame if one marker is already hidden. The frame limit ends the loop when the
        // count never becomes one, for instance after the game is lost and the needle stands
        // still.
        for (int i = 0; i < kTurnFrames && shown().size() != 1; ++i)
            loop->frames(1);
        // A failed ASSERT in a helper returns from that helper only: goodTap() would still go on
        // to tap, so tests check lost() afterwards where it matters.
        ASSERT_EQ(shown().size(), 1u) << "the tip never entered the target";
    }
    // With one marker hidden and the other still shown, the tap counts as a hit. The frame after
    // it lets the score, the new target and the speed take effect before the test reads them.
    void goodTap() {
        toInside();
        tapAt(game, kPlayTap);
        loop->frames(1);
    }

    stage::Node* game = nullptr;
    int segments = 0;

private:
    std::filesystem::path m_storeFile;
};

TEST_F(CrsyCircleTest, EachVariantStartsWithItsPairShownAndVibratesOnce) {
    struct Case {
        int variant;
        std::vector<int> pair;
        stage::Color3B needle;
    };
    const Case cases[] = {
        {1, {2, 3}, {0, 220, 32}},
        {2, {1, 2}, {157, 57, 38}},
        {3, {1, 2}, {255, 45, 94}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("variant " + std::to_string(c.variant));
        // A speed left over from an earlier game, which entering the scene must put back to 1.0.
        stage::SettingsStore::shared().setFloatForKey(kSpeedKey, 3.7f);
        stage::SettingsStore::shared().setIntegerForKey(highScoreKey(c.variant), 12);
        // Counted as a difference, because the calls of the earlier variants in this loop stay in
        // the log.
        const std::size_t vibrations = hostCalls("vibrate");
        play(c.variant);
        EXPECT_EQ(shown(), c.pair);
        EXPECT_EQ(needle()->getColor(), c.needle);
        EXPECT_FLOAT_EQ(speed(), 1.0f);
        ASSERT_NE(sprite(game, "circle_" + std::to_string(c.variant) + ".png"), nullptr);
        std::vector<stage::Sprite*> all = markers();
        ASSERT_EQ(all.size(), 5u);
        for (int m = 0; m < 5; ++m)
            EXPECT_EQ(all[static_cast<std::size_t>(m)]->getPosition(),
                      ringVariant(c.variant).markers[static_cast<std::size_t>(m)]);
        EXPECT_NE(label(game, "12"), nullptr) << "the stored best";
        EXPECT_FALSE(lost());
        EXPECT_EQ(hostCalls("vibrate"), vibrations + 1);
        // Two seconds without a tap must stay short of a loss, since losing vibrates as well.
        loop->wait(2.0);
        EXPECT_EQ(hostCalls("vibrate"), vibrations + 1) << "only at entry while playing";
    }
}

TEST_F(CrsyCircleTest, AnImmediateTapAtEasyLosesWithScoreZero) {
    play(1);
    // Marked after play(), so the sounds of entering the scene are not counted.
    events().mark();
    tapAt(game, kPlayTap);
    loop->frames(1);
    EXPECT_TRUE(lost());
    EXPECT_EQ(scoreLabel()->getString(), "0");
    EXPECT_EQ(popupScore(), "0");
    EXPECT_EQ(soundsSinceMark(), (std::vector<std::string>{"RoundCircleWrong1.mp3"}));
    // One vibration at entry and one for the loss.
    EXPECT_EQ(hostCalls("vibrate"), 2u);
    // The needle stops with the game.
    const float at = needle()->getRotation();
    // This second serves two checks: the needle must not move in it, and the popup has time to
    // reach its full size.
    loop->wait(1.0);
    EXPECT_EQ(needle()->getRotation(), at);
    EXPECT_FLOAT_EQ(popup()->getScaleX(), 1.0f);
}

TEST_F(CrsyCircleTest, NoTapLosesInTheFrameTheSecondMarkerHides) {
    for (int variant : {1, 2, 3}) {
        SCOPED_TRACE("variant " + std::to_string(variant));
        play(variant);
        toInside();
        int frame = 0;
        // Visibility is read before each frame and the loop ends right after the frame that hid
        // the last marker. No further frame runs before lost() is checked, so a loss that came
        // even one frame late would fail the test.
        for (; frame < kTurnFrames && !shown().empty(); ++frame) {
            EXPECT_FALSE(lost()) << "lost with a marker still shown";
            loop->frames(1);
        }
        ASSERT_TRUE(shown().empty());
        EXPECT_TRUE(lost()) << "not lost in the frame the second marker hid";
    }
}

TEST_F(CrsyCircleTest, AGoodTapScoresReversesAndPicksAnotherTarget) {
    for (int variant : {1, 2, 3}) {
        std::set<int> firstTargets;
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE("variant " + std::to_string(variant) + " seed " + std::to_string(seed));
            play(variant);
            // Seeded after the scene is built, so that the picks made from here on depend on the
            // seed alone.
            stage::seedRandom(seed);
            // The easy ring does not record its start colour, so its first new target may repeat it;
            // from the second tap on, and on the other rings from the first, the target always changes.
            if (variant == 1) {
                goodTap();
                // Gathers over the thirty seeds where the easy ring goes first, for the check
                // after the loop that colour 3, its start colour, is among them.
                firstTargets.insert(targetColour());
            }
            const int before = targetColour();
            const int scoreBefore = std::stoi(scoreLabel()->getString());
            toInside();
            // The needle's step over one frame, sign included, is its direction and speed before
            // the tap. The tip must still be inside the target after that frame, or the tap below
            // would not be a good one.
            const float r0 = needle()->getRotation();
            loop->frames(1);
            ASSERT_EQ(shown().size(), 1u);
            const float turning = needle()->getRotation() - r0;
            tapAt(game, kPlayTap);
            loop->frames(1);
            ASSERT_FALSE(lost());
            EXPECT_EQ(scoreLabel()->getString(), std::to_string(scoreBefore + 1));
            const int after = targetColour();
            EXPECT_NE(after, 0) << "the needle's colour and the shown markers disagree";
            EXPECT_NE(after, before);
            EXPECT_EQ(game::test::symbolOn(needle()), colourSymbolPicture(doruzEririSymbol(variant, after)));
            // Read after the tap's own frame, so the next frame is a whole step in the new
            // direction. A step of +s before must now be -s; that holds because scores of one or
            // two are too low to change the speed.
            const float r1 = needle()->getRotation();
            loop->frames(1);
            EXPECT_FLOAT_EQ(needle()->getRotation() - r1, -turning) << "not reversed";
        }
        if (variant == 1) {
            EXPECT_TRUE(firstTargets.count(3)) << "the easy start colour never came again";
        }
    }
}

TEST_F(CrsyCircleTest, SpeedRisesAtItsScoresUpToFourAndAHalfAt150) {
    play(3);
    stage::seedRandom(7);
    std::map<int, float> at;
    // Goes one score past 150 to show that the speed stays where it is from there on.
    for (int score = 1; score <= 151; ++score) {
        goodTap();
        // Stops at the first loss, since the needle no longer turns after it and the remaining
        // taps could not score.
        ASSERT_FALSE(lost()) << "score " << score;
        at[score] = speed();
    }
    EXPECT_EQ(scoreLabel()->getString(), "151");
    EXPECT_FLOAT_EQ(at[9], 1.0f);
    EXPECT_FLOAT_EQ(at[10], 1.3f);
    EXPECT_FLOAT_EQ(at[50], at[49] + 0.2f);
    EXPECT_FLOAT_EQ(at[51], at[50]);
    EXPECT_LT(at[149], 4.5f);
    // Compared with a tolerance, as the speed is a float built up in steps; the line after can ask
    // for equality because nothing is added any more.
    EXPECT_NEAR(at[150], 4.5f, 1e-5f);
    EXPECT_EQ(at[151], at[150]);
}

TEST_F(CrsyCircleTest, TheBestIsStoredAndFlushedOnlyWhenBeatenWithFourSparkles) {
    struct Case {
        int variant;
        int stored;
        int score;
        bool beaten;
    };
    // A best of 1 beaten by 2, a tie at 2 that must not count as beaten, a first score over an
    // empty best, and a loss at 0 that leaves the stored 5 alone.
    const Case cases[] = {{1, 1, 2, true}, {3, 2, 2, false}, {2, 0, 1, true}, {1, 5, 0, false}};
    useStoreFile();
    for (const Case& c : cases) {
        SCOPED_TRACE("variant " + std::to_string(c.variant) + " score " + std::to_string(c.score));
        stage::SettingsStore& store = stage::SettingsStore::shared();
        store.setIntegerForKey(highScoreKey(c.variant), c.stored);
        // Puts the old best into the file, so that for an unbeaten score flushedInt() has that
        // value to find.
        store.flush();
        play(c.variant);
        stage::seedRandom(5);
        for (int i = 0; i < c.score; ++i)
            goodTap();
        // Both ends of the new target shown: an early tap.
        ASSERT_EQ(shown().size(), 2u);
        events().mark();
        // The sparkle times below are measured from this moment, just before the losing tap.
        const double lostAt = events().time();
        tapAt(game, kPlayTap);
        loop->frames(1);
        ASSERT_TRUE(lost());
        EXPECT_EQ(popupScore(), std::to_string(c.score));
        EXPECT_EQ(popupBest(), std::to_string(c.beaten ? c.score : c.stored));
        EXPECT_EQ(store.getIntegerForKey(highScoreKey(c.variant)), c.beaten ? c.score : c.stored);
        EXPECT_EQ(flushedInt(highScoreKey(c.variant)), c.beaten ? c.score : c.stored);
        // The board at the top shows the new best at once; the popup's badge pops in with sparkle 1.
        EXPECT_NE(label(game, "High Score"), nullptr);
        std::string topBest;
        for (const auto& child : game->getChildren())
            if (auto* l = dynamic_cast<stage::Label*>(child.get());
                l && l->getPosition() == stage::Vec2{604, 1030})
                topBest = l->getString();
        EXPECT_EQ(topBest, std::to_string(c.beaten ? c.score : c.stored));
        stage::Sprite* badge = sprite(popup(), "NewBest.png");
        EXPECT_EQ(badge != nullptr, c.beaten);
        if (badge != nullptr) {
            // About 0.6 s after the loss, ahead of the first sparkle at 0.75 s. The next wait
            // leads to about 1.2 s, with the badge fully grown, and the last to about 2.0 s, after
            // the fourth sparkle at 1.5 s.
            loop->wait(0.6);
            EXPECT_FLOAT_EQ(badge->getScaleX(), 0.0f) << "out before the first sparkle";
            loop->wait(0.6);
            EXPECT_FLOAT_EQ(badge->getScaleX(), 1.0f);
            loop->wait(0.8);
        } else {
            // As long as the three waits of the other branch together, so a sparkle played by
            // mistake would have been logged by now.
            loop->wait(2.0);
        }
        std::vector<double> sparkles;
        for (std::size_t i = events().markIndex(); i < events().events().size(); ++i) {
            const stage::Event& e = events().events()[i];
            // rfind() from position 0 tests for a prefix, so all four sparkle files match. The
            // kind is tested first, so the file field is read from sound events only.
            if (e.kind == "sound" && e.field("file")->text().rfind("Sparkle ", 0) == 0)
                sparkles.push_back(e.t - lostAt);
        }
        if (c.beaten) {
            ASSERT_EQ(sparkles.size(), 4u);
            // The times expected are 0.75, 1.0, 1.25 and 1.5 s after the loss.
            for (int k = 1; k <= 4; ++k)
                EXPECT_NEAR(sparkles[static_cast<std::size_t>(k - 1)], 0.5 + 0.25 * k, 0.02)
                    << "sparkle " << k;
        } else {
            EXPECT_TRUE(sparkles.empty());
        }
    }
}

TEST_F(CrsyCircleTest, TapsAreIgnoredAfterHome) {
    play(1);
    tapAt(game, kHome);
    loop->frames(1);
    // A game tap now would lose at once (both markers still shown).
    for (int i = 0; i < 5; ++i) {
        tapAt(game, kPlayTap);
        loop->frames(1);
    }
    EXPECT_FALSE(lost());
    EXPECT_EQ(director().transition(), nullptr) << "the fade waits for the press";
    // Gives the button's press time to end; only then does the scene change start.
    loop->wait(0.25);
    expectFadeTo("LevelScreenWhell", 0.5f);
}

TEST_F(CrsyCircleTest, ThePopupRetriesOrGoesHomeThroughAHalfSecondFade) {
    struct Case {
        stage::Vec2 at;
        const char* destination;
    };
    for (const Case& c : {Case{kPopupRetry, "Crsy_Circle"}, Case{kPopupHome, "LevelScreenWhell"}}) {
        SCOPED_TRACE(c.destination);
        play(2);
        // Both markers are still shown right after the start, so this tap loses and brings the
        // popup up.
        tapAt(game, kPlayTap);
        loop->wait(0.5);
        ASSERT_TRUE(lost());
        // Marked after the loss, so that its own sound is left out and only the button's remains.
        events().mark();
        tapAt(game, c.at);
        loop->frames(1);
        EXPECT_EQ(soundsSinceMark(), (std::vector<std::string>{"Tap Button SFX.mp3"}));
        // A second press does nothing: one scene change.
        tapAt(game, c.at);
        loop->wait(0.4);
        expectFadeTo(c.destination, 0.5f);
        EXPECT_EQ(soundsSinceMark(), (std::vector<std::string>{"Tap Button SFX.mp3"}));
        // Longer than the half-second fade, so the transition must be over before the next case
        // starts a new game.
        loop->wait(0.6);
        EXPECT_EQ(director().transition(), nullptr);
    }
}

TEST_F(CrsyCircleTest, PauseFreezesTheNeedleAndTheBackdropOrTheBoardResumes) {
    // The first point is on the backdrop, the second on the resume board.
    for (stage::Vec2 resumeAt : {stage::Vec2{600.0f, 250.0f}, stage::Vec2{384.0f, 512.0f}}) {
        SCOPED_TRACE(resumeAt.y);
        play(1);
        events().mark();
        tapAt(game, kPause);
        loop->frames(1);
        EXPECT_TRUE(director().isPaused());
        const float frozen = needle()->getRotation();
        loop->wait(1.0);
        EXPECT_EQ(needle()->getRotation(), frozen);

        // Both markers are shown: had this tap reached the game, it would lose.
        tapAt(game, resumeAt);
        loop->frames(1);
        EXPECT_FALSE(director().isPaused());
        EXPECT_FALSE(lost());
        // One button sound for the pause and one for resuming. The sound of a wrong tap would
        // appear here too if the tap had gone through to the game.
        EXPECT_EQ(soundsSinceMark(), (std::vector<std::string>{"Tap Button SFX.mp3", "Tap Button SFX.mp3"}));
        loop->frames(2);
        // A new game turns the needle towards greater angles, and no good tap has reversed it, so
        // moving on means a larger rotation.
        EXPECT_GT(needle()->getRotation(), frozen);
    }
}

TEST_F(CrsyCircleTest, APausedGameStaysPausedAcrossTheBackground) {
    GameApplication app;
    play(3);
    tapAt(game, kPause);
    loop->frames(1);
    const float frozen = needle()->getRotation();
    app.applicationDidEnterBackground();
    // Coming back to the foreground must not undo a pause the player chose; only the tap on the
    // board further down does.
    app.applicationWillEnterForeground();
    loop->wait(1.0);
    EXPECT_TRUE(director().isPaused());
    EXPECT_EQ(needle()->getRotation(), frozen);
    tapAt(game, {384.0f, 512.0f});
    loop->frames(2);
    EXPECT_GT(needle()->getRotation(), frozen);
}

TEST_F(CrsyCircleTest, TheBackKeyWhilePausedRunsTheLoopAndTheFadeFinishes) {
    play(2);
    tapAt(game, kPause);
    loop->frames(1);
    ASSERT_TRUE(director().isPaused());
    loop->backKey();
    loop->frames(1);
    expectFadeTo("LevelScreenWhell", 1.0f);
    // The pause has to be lifted along with the scene change, so that the fade can run to its end.
    EXPECT_FALSE(director().isPaused());
    // Just over the one second the back key's fade takes, twice as long as the fade of the home
    // button.
    loop->wait(1.1);
    EXPECT_EQ(director().transition(), nullptr);
    EXPECT_EQ(director().lastEnteredSceneName(), "LevelScreenWhell");
}

TEST_F(CrsyCircleTest, TheBackKeyLeavesForTheDifficultyMenu) {
    play(1);
    loop->backKey();
    loop->frames(1);
    expectFadeTo("LevelScreenWhell", 1.0f);
}

} // namespace
