/*
 * Drives the settings store through a file in the base fixture's folder and compares what was set
 * with what a second store, storedValues() or the raw file text gives back. Some tests make their
 * own stores and flush, move or destroy them directly. The frame tests use the shared store, whose
 * changes reach the file when the director finishes a frame, ends, is reset or goes to the
 * background. Two tests write from a child process, because they need a real program exit or a
 * file size limit that must not touch the test runner.
 */
#include "engine/platform/settings_store.h"

#include "engine/backend/headless/headless_loop.h"
#include "engine/core/director.h"
#include "engine/core/scheduler.h"
#include "engine/support/settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using stage::SettingsStore;
using stage::test::settingsLines;
using stage::test::storedValues;

class SettingsStoreTest : public stage::test::SettingsFolderTest {
protected:
    // The file's identity: each write puts a new file in its place.
    ino_t inode() const {
        // The struct keyword is needed because a function of the same name hides the type. A file
        // that cannot be examined gives 0.
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }
};

TEST_F(SettingsStoreTest, MissingKeysReadZeroOrTheDefault) {
    SettingsStore store;
    EXPECT_TRUE(store.open(path));
    EXPECT_EQ(store.getIntegerForKey("Level_Open3"), 0);
    EXPECT_EQ(store.getFloatForKey("speed"), 0.0f);
    EXPECT_FALSE(store.getBoolForKey("fist_time"));
    // A default is only handed back, not stored: the store is still empty on the next line.
    EXPECT_EQ(store.getIntegerForKey("Level_Open3", 500), 500);
    EXPECT_TRUE(store.allValues().empty());
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(path)); // nothing changed, nothing written
    EXPECT_TRUE(settingsLines().empty());
}

TEST_F(SettingsStoreTest, FlushedValuesSurviveReopenWithTheirTypes) {
    {
        // The inner scope destroys this store before the second one opens, so the values checked
        // below can only come from the file.
        SettingsStore store;
        store.open(path);
        store.setIntegerForKey("Level_Open0", 0);
        store.setIntegerForKey("Level_Open1", 500);
        store.setIntegerForKey("key1", -42);
        store.setFloatForKey("Level_complet_timer0", 500.0f);
        // 0.91 has no exact float form, so the file must keep enough digits to give back the very
        // same float; the check below compares with ==.
        store.setFloatForKey("AdScaleRatio", 0.91f);
        store.setBoolForKey("fist_time", true);
        store.setBoolForKey("isAdLoaded", false);
        store.setIntegerForKey("key1", 7); // the later write wins
        ASSERT_TRUE(store.flush());
    }
    SettingsStore store;
    EXPECT_TRUE(store.open(path));
    EXPECT_EQ(store.getIntegerForKey("Level_Open1"), 500);
    EXPECT_EQ(store.getIntegerForKey("key1"), 7);
    EXPECT_EQ(store.getFloatForKey("AdScaleRatio"), 0.91f);
    EXPECT_TRUE(store.getBoolForKey("fist_time"));
    // Keys come out in byte order, capitals before small letters, so Level_Open1 precedes
    // Level_complet_timer0. A whole float prints without a fraction: 500.0f and the integer 500
    // look the same here.
    EXPECT_EQ(store.toJson(), R"({"AdScaleRatio":0.91,"Level_Open0":0,"Level_Open1":500,)"
                              R"("Level_complet_timer0":500,"fist_time":true,"isAdLoaded":false,"key1":7})");
    // Nothing but the file and its lock is left beside it.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"settings", "settings.lock"}));
}

TEST_F(SettingsStoreTest, AnyKeyRoundTrips) {
    // These keys would break a line-based file if written raw: line ends, edge spaces, an empty
    // key, text shaped like an entry. The key "\\n" is a backslash and the letter n, and must stay
    // distinct from a real line break.
    const std::string keys[] = {
        "High Scrore",
        " leading and trailing ",
        "back\\slash",
        "line\nbreak",
        "carriage\rreturn",
        "tab\there",
        "i 5 looks like a line",
        "ünïcödé",
        "",
        "trailing\\",
        "\\n",
        "ends with a return\r",
    };
    {
        SettingsStore store;
        store.open(path);
        // Each key gets its own number, 1 to 12, so two keys that collapsed into one would show up
        // both in the size and in a wrong value.
        int n = 1;
        for (const auto& key : keys)
            store.setIntegerForKey(key, n++);
        ASSERT_TRUE(store.flush());
    }
    SettingsStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.allValues().size(), std::size(keys));
    int n = 1;
    for (const auto& key : keys)
        EXPECT_EQ(store.getIntegerForKey(key), n++) << "key [" << key << "]";
}

TEST_F(SettingsStoreTest, ReadingWithAnotherTypeConverts) {
    SettingsStore store;
    store.openInMemory();
    store.setFloatForKey("speed", 2.75f);
    store.setIntegerForKey("count", 3);
    store.setBoolForKey("flag", true);
    EXPECT_EQ(store.getIntegerForKey("speed"), 2);
    EXPECT_EQ(store.getFloatForKey("count"), 3.0f);
    EXPECT_TRUE(store.getBoolForKey("count"));
    EXPECT_EQ(store.getIntegerForKey("flag"), 1);
    store.setFloatForKey("huge", 1e20f);
    store.setFloatForKey("nan", std::nanf(""));
    // The nearest float below 2^31 is 2^31 - 128 = 2147483520. A value too large for an int stops
    // there, since casting it directly would be undefined.
    EXPECT_EQ(store.getIntegerForKey("huge"), 2147483520);
    // NaN has no integer value and reads as 0; JSON has no NaN either, so toJson() prints null for
    // it.
    EXPECT_EQ(store.getIntegerForKey("nan"), 0);
    store.setFloatForKey("huge", -2.5f); // truncates towards zero like a C cast
    EXPECT_EQ(store.getIntegerForKey("huge"), -2);
    store.setIntegerForKey("speed", 4); // a new write takes the new type
    EXPECT_EQ(store.toJson(), R"({"count":3,"flag":true,"huge":-2.5,"nan":null,"speed":4})");
    // With no file behind it, flush() still succeeds and clears the dirty mark.
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.isDirty());
    EXPECT_TRUE(store.path().empty());
}

// The game's store, driven by the director's frames.
class SettingsStoreFrameTest : public SettingsStoreTest {
protected:
    void SetUp() override {
        SettingsStoreTest::SetUp();
        stage::Director::shared().reset();
        loop = std::make_unique<stage::HeadlessLoop>();
        ASSERT_TRUE(store().open(path));
    }
    // The reset writes changes that are still pending, so it comes before the base class's own
    // TearDown. The scheduler is shared between tests, so timers that name this fixture as their
    // target must go before the fixture does.
    void TearDown() override {
        loop.reset();
        stage::Director::shared().reset();
        stage::Scheduler::shared().unscheduleAllForTarget(this);
        SettingsStoreTest::TearDown();
    }
    static SettingsStore& store() { return SettingsStore::shared(); }

public:
    // Public because the test bodies are derived classes: their lambdas reach the loop through a
    // SettingsStoreFrameTest reference, which protected access would not allow.
    std::unique_ptr<stage::HeadlessLoop> loop;
};

TEST_F(SettingsStoreFrameTest, ChangesAreWrittenOnceAtTheEndOfTheirFrame) {
    // Two changes in one frame: neither is on disk before the frame ends, both are after it.
    bool seenDuringFrame = true;
    // The delay of 0 makes the callback run in the next frame. The flag starts as true, so a
    // callback that never ran would fail the test too.
    stage::Scheduler::shared().scheduleOnce(
        [&](float) {
            store().setIntegerForKey("Level_Open1", 0);
            store().setFloatForKey("Level_complet_timer0", 30.0f);
            seenDuringFrame = fs::exists(path);
        },
        this, "win", 0.0f, false);
    loop->frames(1);
    EXPECT_FALSE(seenDuringFrame);
    EXPECT_EQ(storedValues(path),
              (SettingsStore::Values{{"Level_Open1", 0}, {"Level_complet_timer0", 30.0f}}));
    EXPECT_FALSE(store().isDirty());

    // Frames that change nothing, or write a value the store already holds, write nothing.
    const ino_t written = inode();
    // Same value and same type: the store stays unmarked. The inode then proves that no write took
    // place, which comparing the contents could not show.
    store().setIntegerForKey("Level_Open1", 0);
    EXPECT_FALSE(store().isDirty());
    loop->frames(3);
    EXPECT_EQ(inode(), written);

    // A change between frames (a host report) goes with the next frame; int 0 → float 0 is a change.
    store().setFloatForKey("Level_Open1", 0.0f);
    EXPECT_TRUE(store().isDirty());
    EXPECT_EQ(storedValues(path).at("Level_Open1"), SettingsStore::Value(0));
    loop->frames(1);
    EXPECT_EQ(storedValues(path).at("Level_Open1"), SettingsStore::Value(0.0f));
    EXPECT_TRUE(settingsLines().empty());
}

// Every way the game leaves the screen or ends writes what it changed, with no frame end in between.
TEST_F(SettingsStoreFrameTest, LeavingTheScreenAndEveryEndWriteTheStore) {
    struct Way {
        const char* name;
        std::function<void(SettingsStoreFrameTest&)> leave;
    };
    const Way ways[] = {
        {"the app goes to the background", [](SettingsStoreFrameTest& t) { t.loop->enterBackground(); }},
        {"the window is closed (the loop ends between frames)",
         [](SettingsStoreFrameTest&) { stage::Director::shared().end(); }},
        {"the exit prompt's YES (the loop ends in a frame)",
         [](SettingsStoreFrameTest& t) {
             stage::Scheduler::shared().scheduleOnce(
                 [](float) {
                     // The store must still be written after this callback returns, or the key set
                     // below would be missing from the last check of the test.
                     stage::Director::shared().end();
                     // A scene's exit may still write as the game goes.
                     store().setIntegerForKey("written on the way out", 1);
                 },
                 &t, "exit", 0.0f, false);
             t.loop->frames(1);
         }},
        {"the director is reset (the program returns)",
         [](SettingsStoreFrameTest&) { stage::Director::shared().reset(); }},
    };
    int n = 0;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Undoes the end() of the way before, so that each way starts with a fresh director.
        stage::Director::shared().reset();
        // Every way stores a new number, so a value left by an earlier way cannot pass for this
        // one's write. The second way stores 2 while the file still holds 1.
        store().setIntegerForKey("PosterNo", ++n);
        const SettingsStore::Values before = storedValues(path);
        ASSERT_FALSE(before.contains("PosterNo") && before.at("PosterNo") == SettingsStore::Value(n));
        way.leave(*this);
        EXPECT_EQ(storedValues(path).at("PosterNo"), SettingsStore::Value(n));
        EXPECT_FALSE(store().isDirty());
    }
    EXPECT_EQ(storedValues(path).at("written on the way out"), SettingsStore::Value(1));
}

TEST_F(SettingsStoreTest, ANormalExitWritesTheGameStore) {
    // A child that changes the game's store and returns from main without a flush or a frame.
    const std::string said = stage::test::inChild([&] {
        SettingsStore::shared().open(path);
        SettingsStore::shared().setBoolForKey("fist_time", true);
        // std::exit runs the destructors of static objects and the exit handlers, as a return from
        // main does; _exit would skip them and the value with them.
        std::exit(0);
        // Not reached; it gives the lambda its std::string return type.
        return std::string();
    });
    EXPECT_EQ(said, "");
    EXPECT_EQ(storedValues(path), (SettingsStore::Values{{"fist_time", true}}));
}

TEST_F(SettingsStoreTest, ADestroyedStoreWritesWhatItChanged) {
    {
        SettingsStore store;
        store.open(path);
        store.setIntegerForKey("key1", 12);
    }
    EXPECT_EQ(storedValues(path), (SettingsStore::Values{{"key1", 12}}));
    // So does one that moves to another file.
    SettingsStore store;
    // This store starts from the 12 written above, so finding 13 later proves that openInMemory()
    // wrote the change before letting go of the file.
    store.open(path);
    store.setIntegerForKey("key1", 13);
    store.openInMemory();
    EXPECT_EQ(storedValues(path), (SettingsStore::Values{{"key1", 13}}));
}

TEST_F(SettingsStoreFrameTest, AFailedWriteKeepsTheValuesSaysSoOnceAndTriesAgainAtTheNextChange) {
    store().setIntegerForKey("PosterNo", 1);
    loop->frames(1);
    const std::string good = stage::test::fileText(path);

    // A folder in the place of the lock file makes every write fail.
    const std::string blocker = path + ".lock";
    // The first save left a lock file here, and a folder cannot be created while a file has its
    // name.
    fs::remove(blocker);
    fs::create_directories(blocker);
    store().setIntegerForKey("PosterNo", 0);
    store().setIntegerForKey("key1", 5);
    loop->frames(1);
    EXPECT_EQ(stage::test::fileText(path), good);
    EXPECT_EQ(store().getIntegerForKey("key1"), 5);
    EXPECT_TRUE(store().isDirty());
    // This change sets off a second attempt, which fails as well but adds no second line to the
    // log.
    store().setIntegerForKey("key2", 6);
    loop->frames(1);
    ASSERT_EQ(settingsLines().size(), 1u) << "one line for the failure, not one per attempt";
    EXPECT_NE(settingsLines()[0].find("cannot save " + path), std::string::npos) << settingsLines()[0];

    // Once the way is clear, frames alone do not try again; the next change does.
    fs::remove(blocker);
    loop->frames(3);
    EXPECT_EQ(stage::test::fileText(path), good);
    store().setIntegerForKey("key3", 7);
    loop->frames(1);
    // The new change carries the earlier ones with it: PosterNo, key1 and key2 stayed in memory
    // through both failed writes.
    EXPECT_EQ(storedValues(path),
              (SettingsStore::Values{{"PosterNo", 0}, {"key1", 5}, {"key2", 6}, {"key3", 7}}));
    EXPECT_EQ(settingsLines().back(), "saved " + path + " again");

    // Or going to the background, which tries at once.
    fs::remove(blocker);
    fs::create_directories(blocker);
    store().setIntegerForKey("key3", 8);
    loop->frames(1);
    fs::remove(blocker);
    // No value changes after the failed frame, so only the move to the background can have written
    // key3.
    loop->enterBackground();
    EXPECT_EQ(storedValues(path).at("key3"), SettingsStore::Value(8));
}

TEST_F(SettingsStoreTest, AWriteCutShortLeavesTheGoodFile) {
    SettingsStore store;
    store.open(path);
    // Twenty keys of eleven or more characters take over 200 bytes, well past the 64 the child may
    // write.
    for (int k = 0; k < 20; ++k)
        store.setIntegerForKey("Level_Open" + std::to_string(k), 500);
    ASSERT_TRUE(store.flush());
    const std::string good = stage::test::fileText(path);
    store.openInMemory();

    // A child whose files may not grow past 64 bytes: its write stops part way (a full disk).
    const std::string said = stage::test::inChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, writing past the limit returns an error instead of killing the
        // process, so flush() can report the failure. The limit holds for the child alone.
        rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        SettingsStore::shared().open(path);
        SettingsStore::shared().setIntegerForKey("Level_Open1", 0);
        const bool saved = SettingsStore::shared().flush();
        // Detaches the store from the file before the child ends; the size limit still applies to
        // whatever this step tries to write.
        SettingsStore::shared().openInMemory();
        return std::string(saved ? "saved" : "not saved");
    });
    EXPECT_EQ(said, "not saved");
    EXPECT_EQ(stage::test::fileText(path), good);
    // The unfinished temporary file must be gone as well.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST(SettingsStoreDefault, LivesInTheDataFolder) {
    // A std::string must not be built from the null pointer that getenv gives for an unset
    // variable, hence the test first.
    std::string saved = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    ::setenv("XDG_DATA_HOME", "/somewhere", 1);
    EXPECT_EQ(SettingsStore::defaultPath(), "/somewhere/quillmere/settings");
    // The environment belongs to the whole process, so later tests would see the change. An empty
    // saved value means the variable is removed again.
    saved.empty() ? ::unsetenv("XDG_DATA_HOME") : ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

} // namespace
