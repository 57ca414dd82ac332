/*
 * Checks pieces that the arcade games share: the tap hint, the speed-up banner, the particle
 * burst, the stored best score, the game-over board and the best key for a difficulty. The set-up
 * puts one empty layer on a running scene; the tests of visible pieces hand it to the function
 * under test and read back the nodes it made. Timed effects are stepped with the loop's waits,
 * which add up within a test, so their order matters. The storage and key tests work on shared
 * state instead: the settings store, High_Score11 and WhichLevel.
 */
#include "minigames/arcade_best.h"
#include "minigames/arcade_effects.h"
#include "minigames/arcade_popup.h"

#include "game/minigames/arcade_fixture.h"

#include "engine/platform/settings_store.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

using game::test::ArcadeTest;
using stage::Vec2;

class ArcadeEffectsTest : public ArcadeTest {
protected:
    void SetUp() override {
        // The base set-up supplies the pictures, fonts and sounds that the nodes load, so it has
        // to run before a test makes one.
        ArcadeTest::SetUp();
        scene = stage::Scene::create();
        layer = stage::Layer::create();
        scene->addChild(layer);
        director().runWithScene(scene);
        loop->frames(1);
    }

    stage::Scene* scene = nullptr;
    stage::Layer* layer = nullptr;
};

TEST_F(ArcadeEffectsTest, TapHintShowsAfterASecondPulsesAndFadesAway) {
    stage::Label* hint = addTapHint(layer, {119, 273}, 2);
    EXPECT_EQ(hint->getString(), "Tap");
    EXPECT_EQ(hint->getLocalZOrder(), 2);
    EXPECT_EQ(hint->getOutlineColor(), stage::Color4B(0, 0, 255, 255));
    EXPECT_EQ(hint->getOutlineWidth(), 3);
    EXPECT_EQ(hint->getOpacity(), 0);
    // The waits add up along one sequence: hidden until 1 s, fully faded in at 2 s, pulsing until
    // 6 s and gone at 7 s.
    loop->wait(1.0);
    EXPECT_EQ(hint->getOpacity(), 0);
    loop->wait(1.0);
    EXPECT_EQ(hint->getOpacity(), 255);
    // Half-way up its first pulse.
    loop->wait(0.5);
    EXPECT_NEAR(hint->getScale(), 1.1f, 1e-4);
    // Four pulses of 1 s, then the fade of 1 s.
    loop->wait(3.5);
    EXPECT_NEAR(hint->getScale(), 1.0f, 1e-4);
    EXPECT_EQ(hint->getOpacity(), 255);
    loop->wait(1.0);
    EXPECT_EQ(hint->getOpacity(), 0);
    EXPECT_EQ(hint->getNumberOfRunningActions(), 0u);
}

TEST_F(ArcadeEffectsTest, SpeedUpGrowsHoldsAndShrinksByTheGamesTiming) {
    stage::Label* banner = addSpeedUpLabel(layer, {0, 0, 0, 255});
    EXPECT_EQ(banner->getString(), "Speed Up");
    EXPECT_EQ(banner->getFontFile(), "Pacifico.ttf");
    EXPECT_EQ(banner->getPosition(), Vec2(384, 600));
    EXPECT_EQ(banner->getScale(), 0.0f);
    EXPECT_EQ(banner->getOutlineWidth(), 3);
    // The three times are grow, hold and shrink, so the banner is full size at 0.5 s, still full
    // at 0.9 s and gone at 1.2 s.
    showSpeedUp(banner, {0.5f, 0.4f, 0.3f});
    loop->wait(0.5);
    EXPECT_NEAR(banner->getScale(), 1.0f, 1e-4);
    loop->wait(0.4);
    EXPECT_NEAR(banner->getScale(), 1.0f, 1e-4);
    // Scale 1 alone would also fit a banner that stays up for good; a running action shows that
    // the shrink is still to come.
    EXPECT_GT(banner->getNumberOfRunningActions(), 0u);
    loop->wait(0.3);
    EXPECT_EQ(banner->getScale(), 0.0f);
    EXPECT_EQ(banner->getNumberOfRunningActions(), 0u);
}

TEST_F(ArcadeEffectsTest, BurstDrawsWithThePictureOfAnOffScreenSprite) {
    stage::ParticleSystem* burst = addBurst(layer, "Particle_Obj_4.png", {384, 366}, 15);
    EXPECT_EQ(burst->getFileName(), "Fruit_CuttingNew.plist");
    EXPECT_EQ(burst->getPosition(), Vec2(384, 366));
    EXPECT_EQ(burst->getLocalZOrder(), 15);
    stage::Sprite* holder = sprite(layer, "Particle_Obj_4.png");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getPosition(), Vec2(10000, 10000));
    EXPECT_EQ(burst->getTexture(), holder->getTexture());
    // Two null textures would pass the comparison above, so it proves something only together with
    // this check.
    EXPECT_NE(burst->getTexture(), nullptr);
}

TEST_F(ArcadeEffectsTest, BestIsStoredAndFlushedOnlyWhenBeaten) {
    // The process id keeps test runs going on side by side from sharing a file.
    const std::string path = ::testing::TempDir() + "arcade_best_" + std::to_string(::getpid()) + ".settings";
    std::filesystem::remove(path);
    stage::SettingsStore& store = stage::SettingsStore::shared();
    store.open(path);
    // What a restart would read.
    auto kept = [&path] {
        // A second store opened on the same path sees what reached the file, not what the shared
        // store merely holds in memory.
        stage::SettingsStore fresh;
        fresh.open(path);
        return fresh.allValues();
    };
    EXPECT_EQ(storedBest("key2"), 0);
    // A missing best reads as 0, so a score of 0 does not beat it and nothing may be stored.
    EXPECT_FALSE(storeBestIfBeaten("key2", 0));
    EXPECT_TRUE(store.allValues().empty());
    EXPECT_TRUE(storeBestIfBeaten("key2", 7));
    EXPECT_EQ(storedBest("key2"), 7);
    EXPECT_EQ(kept(), (stage::SettingsStore::Values{{"key2", 7}}));
    // An equal score is not a new best: 7 against 7 is turned down just as 3 is.
    EXPECT_FALSE(storeBestIfBeaten("key2", 7));
    EXPECT_FALSE(storeBestIfBeaten("key2", 3));
    EXPECT_EQ(storedBest("key2"), 7);
    // The shared store is taken off the file before the file is removed, so later tests do not go
    // on using that path.
    store.openInMemory();
    std::filesystem::remove(path);
}

TEST_F(ArcadeEffectsTest, GameOverBoardLaysOutScoreAndBest) {
    const PopupDimmers dimmers = addPopupDimmers(layer, {384, 512});
    stage::Sprite* dim = dimmers.first;
    GameOverBoard board = addGameOverBoard(layer, 768.0f, 12, 30);
    EXPECT_EQ(dim->getImageName(), "TransparentBg.png");
    EXPECT_EQ(dim->getScale(), 1.4f);
    EXPECT_EQ(layer->getChildren().at(0).get(), dim);
    EXPECT_EQ(layer->getChildren().at(1).get(), dimmers.second);
    EXPECT_EQ(dimmers.second->getImageName(), "TransparentBg.png");
    // The centred nodes sit at x 384, half of the 768 passed in.
    const std::vector<std::pair<stage::Node*, Vec2>> places = {
        {board.gameOver, {384, 820}},  {board.home, {240, 235}},  {board.retry, {526, 235}},
        {board.yourScore, {384, 590}}, {board.score, {384, 540}}, {board.highScoreCaption, {384, 455}},
        {board.best, {384, 405}},
    };
    for (const auto& [node, at] : places)
        EXPECT_EQ(node->getPosition(), at);
    EXPECT_EQ(board.score->getString(), "12");
    EXPECT_EQ(board.best->getString(), "30");
    EXPECT_EQ(board.best->getOutlineColor(), stage::Color4B(55, 145, 207, 255));
    EXPECT_EQ(board.best->getFontSize(), 50.0f);
}

TEST_F(ArcadeEffectsTest, TheDodoroRudadoBestKeyIsThatOfTheDifficultyInPlay) {
    for (int k = 1; k <= 3; ++k)
        High_Score11[k] = dodoroRudadoBestKey(k);
    // Levels 0 and 4 lie just outside the three difficulties, so both ends of the range are tried.
    const std::pair<int, std::string> cases[] = {{0, ""}, {1, "key12"}, {2, "key22"}, {3, "key32"}, {4, ""}};
    for (const auto& [level, key] : cases) {
        WhichLevel = level;
        EXPECT_EQ(dodoroRudadoBestKeyInPlay(), key) << level;
    }
}

} // namespace
