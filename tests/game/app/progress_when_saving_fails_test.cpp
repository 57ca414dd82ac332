// The game's progress on a disk that fills up and in a folder that turns read-only: play goes on, the
// store says so once, the last good file stays, and the values live on in memory.
#include "minigames/arcade_best.h"
#include "puzzle/HelloWorld.h"

#include "game/puzzle/puzzle_fixture.h"

#include "engine/platform/settings_text.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/support/settings_file.h"
#include "engine/support/test_mounts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using stage::test::fileText;
using stage::test::settingsLines;

class ProgressWhenSavingFailsTest : public game::test::PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        folder =
            fs::temp_directory_path() / ("quillmere-saving-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        path = (folder / "data" / "settings").string();
        events().reset();
    }
    void TearDown() override {
        // The store lets go of its files before their folder goes.
        store().openInMemory();
        mounts.unmountAll();
        std::error_code ignored;
        fs::permissions(folder / "data", fs::perms::owner_all, ignored);
        fs::remove_all(folder, ignored);
        PuzzleTest::TearDown();
    }

    // Plays `level` in normal mode along its figure; true when the win popup comes.
    bool win(int level) {
        WhichLevel = level;
        timer_work = false;
        stage::Scene* scene = HelloWorld::createScene();
        director().runWithScene(scene);
        loop->frames(1);
        const PuzzleLevel& data = puzzleLevel(level);
        loop->touchDown(data.dots[static_cast<std::size_t>(data.figure.front())]);
        loop->frames(1);
        for (int dot : data.figure.subspan(1)) {
            loop->touchMove(data.dots[static_cast<std::size_t>(dot)]);
            loop->frames(1);
        }
        loop->wait(0.7);
        std::vector<stage::Layer*> popups;
        for (const auto& child : scene->getChildren().at(0)->getChildren())
            if (auto* popup = dynamic_cast<stage::Layer*>(child.get()))
                popups.push_back(popup);
        return popups.size() == 2 && popups[1]->getScaleX() > 0.5f;
    }

    // A fresh install's progress, saved.
    std::string goodFile() {
        EXPECT_TRUE(store().open(path));
        firstRunProgress();
        EXPECT_TRUE(store().flush());
        return fileText(path);
    }

    // Closes the store as the game's end does and opens the file as the next start does.
    bool restart() {
        store().openInMemory();
        events().reset();
        return store().open(path);
    }

    fs::path folder;
    std::string path;
    stage::test::TestMounts mounts;
};

TEST_F(ProgressWhenSavingFailsTest, AFullDiskKeepsTheLastGoodFileAndSavesWhenThereIsRoomAgain) {
    const fs::path disk = folder / "data";
    const std::string skip = stage::test::withTmpfs(mounts, disk, 64 * 1024, [&] {
        const std::string good = goodFile();
        ASSERT_TRUE(stage::test::fillUp(folder / "data" / "other app's file"));
        const std::string full =
            "cannot save " + path +
            " (No space left on device); the settings stay in memory and are saved at the next change";

        // Levels are won and a best score is beaten on the full disk: nothing reaches the file, the
        // store says why once, and the values are there for the screens that read them.
        EXPECT_TRUE(win(1));
        EXPECT_TRUE(win(2));
        EXPECT_TRUE(storeBestIfBeaten("key1", 3));
        loop->frames(3);
        EXPECT_EQ(fileText(path), good);
        EXPECT_EQ(settingsLines(), std::vector<std::string>{full});
        EXPECT_EQ(store().getIntegerForKey(levelOpenKey(2)), 0);
        EXPECT_EQ(storedBest("key1"), 3);

        // The next start reads the last good file.
        ASSERT_TRUE(restart());
        EXPECT_EQ(store().allValues(), stage::settings_text::read(good).values);
        EXPECT_EQ(store().getIntegerForKey(levelOpenKey(1)), 500);

        // Still full, then room again: the change after that saves everything, and says so.
        EXPECT_TRUE(win(1));
        fs::remove(folder / "data" / "other app's file");
        EXPECT_EQ(fileText(path), good);
        EXPECT_TRUE(storeBestIfBeaten("key1", 4));
        EXPECT_EQ(settingsLines(), (std::vector<std::string>{full, "saved " + path + " again"}));
        const stage::SettingsStore::Values played = store().allValues();
        ASSERT_TRUE(restart());
        EXPECT_EQ(store().allValues(), played);
        EXPECT_EQ(store().getIntegerForKey(levelOpenKey(1)), 0);
        EXPECT_EQ(storedBest("key1"), 4);
    });
    if (!skip.empty())
        GTEST_SKIP() << "no small disk to fill: " << skip;
}

TEST_F(ProgressWhenSavingFailsTest, AReadOnlyFolderKeepsTheLastGoodFileAndTheValuesInMemory) {
    const std::string good = goodFile();
    // Root writes through permission bits, so it gets a read-only mount instead.
    if (::geteuid() == 0) {
        const std::string why = mounts.readOnly(folder / "data");
        if (!why.empty())
            GTEST_SKIP() << "no read-only folder: " << why;
    } else {
        fs::permissions(folder / "data", fs::perms::owner_read | fs::perms::owner_exec);
    }

    EXPECT_TRUE(win(1));
    EXPECT_TRUE(win(2));
    EXPECT_TRUE(storeBestIfBeaten("key1", 3));
    loop->frames(3);
    EXPECT_EQ(fileText(path), good);
    ASSERT_EQ(settingsLines().size(), 1u) << "one line for the whole run";
    EXPECT_TRUE(settingsLines()[0].starts_with("cannot save " + path + " (")) << settingsLines()[0];
    EXPECT_EQ(store().getIntegerForKey(levelOpenKey(2)), 0);
    EXPECT_EQ(storedBest("key1"), 3);

    // A start in the read-only folder reads the last good file and plays on in memory, saying so once.
    restart();
    EXPECT_EQ(store().allValues(), stage::settings_text::read(good).values);
    EXPECT_TRUE(win(1));
    EXPECT_TRUE(storeBestIfBeaten("key1", 5));
    loop->frames(3);
    EXPECT_EQ(store().getIntegerForKey(levelOpenKey(1)), 0);
    EXPECT_EQ(storedBest("key1"), 5);
    EXPECT_EQ(fileText(path), good);
    ASSERT_EQ(settingsLines().size(), 1u) << "one line for the whole run";
    EXPECT_NE(settingsLines()[0].find(path), std::string::npos) << settingsLines()[0];
}

} // namespace
