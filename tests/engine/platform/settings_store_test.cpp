#include "engine/platform/settings_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using stage::SettingsStore;
using namespace std::string_literals;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("settings_store_test-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        m_path = (m_folder / "nested" / "settings").string();
    }
    void TearDown() override { fs::remove_all(m_folder); }

    void writeFile(const std::string& text) {
        fs::create_directories(fs::path(m_path).parent_path());
        std::ofstream(m_path, std::ios::binary) << text;
    }
    static std::string readFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path m_folder;
    std::string m_path;
};

TEST_F(SettingsStoreTest, MissingKeysReadZeroOrTheDefault) {
    SettingsStore store;
    EXPECT_TRUE(store.open(m_path));
    EXPECT_EQ(store.getIntegerForKey("Level_Open3"), 0);
    EXPECT_EQ(store.getFloatForKey("speed"), 0.0f);
    EXPECT_FALSE(store.getBoolForKey("fist_time"));
    EXPECT_EQ(store.getIntegerForKey("Level_Open3", 500), 500);
    EXPECT_TRUE(store.allValues().empty());
    EXPECT_FALSE(fs::exists(m_path)); // reading creates nothing
}

TEST_F(SettingsStoreTest, FlushedValuesSurviveReopenWithTheirTypes) {
    {
        SettingsStore store;
        store.open(m_path);
        store.setIntegerForKey("Level_Open0", 0);
        store.setIntegerForKey("Level_Open1", 500);
        store.setIntegerForKey("key1", -42);
        store.setFloatForKey("Level_complet_timer0", 500.0f);
        store.setFloatForKey("AdScaleRatio", 0.91f);
        store.setBoolForKey("fist_time", true);
        store.setBoolForKey("isAdLoaded", false);
        store.setIntegerForKey("key1", 7); // the later write wins
        ASSERT_TRUE(store.flush());
    }
    SettingsStore store;
    EXPECT_TRUE(store.open(m_path));
    EXPECT_EQ(store.getIntegerForKey("Level_Open1"), 500);
    EXPECT_EQ(store.getIntegerForKey("key1"), 7);
    EXPECT_EQ(store.getFloatForKey("AdScaleRatio"), 0.91f);
    EXPECT_TRUE(store.getBoolForKey("fist_time"));
    EXPECT_EQ(store.toJson(), R"({"AdScaleRatio":0.91,"Level_Open0":0,"Level_Open1":500,)"
                              R"("Level_complet_timer0":500,"fist_time":true,"isAdLoaded":false,"key1":7})");
    EXPECT_FALSE(fs::exists(m_path + ".tmp"));
}

TEST_F(SettingsStoreTest, WritesWithoutFlushAreNotOnDisk) {
    {
        SettingsStore store;
        store.open(m_path);
        EXPECT_FALSE(store.hasUnsavedChanges());
        store.setIntegerForKey("PosterNo", 1);
        EXPECT_TRUE(store.hasUnsavedChanges());
        ASSERT_TRUE(store.flush());
        EXPECT_FALSE(store.hasUnsavedChanges());
        store.setIntegerForKey("PosterNo", 0);
        store.setFloatForKey("speed", 2.5f);
        EXPECT_EQ(store.getIntegerForKey("PosterNo"), 0); // but the store itself sees them
        EXPECT_TRUE(store.hasUnsavedChanges());
    }
    SettingsStore store;
    store.open(m_path);
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_EQ(store.getIntegerForKey("PosterNo"), 1);
    EXPECT_EQ(store.getFloatForKey("speed"), 0.0f);
}

TEST_F(SettingsStoreTest, AnyKeyRoundTrips) {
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
    };
    {
        SettingsStore store;
        store.open(m_path);
        int n = 1;
        for (const auto& key : keys)
            store.setIntegerForKey(key, n++);
        ASSERT_TRUE(store.flush());
    }
    SettingsStore store;
    ASSERT_TRUE(store.open(m_path));
    EXPECT_EQ(store.allValues().size(), std::size(keys));
    int n = 1;
    for (const auto& key : keys)
        EXPECT_EQ(store.getIntegerForKey(key), n++) << "key [" << key << "]";
}

TEST_F(SettingsStoreTest, UnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
    const std::string broken[] = {
        "garbage that is no store",
        "quillmere-settings 1\ni 12x Level_Open0\n",
        "quillmere-settings 1\nb maybe fist_time\n",
        "quillmere-settings 1\nq 1 odd type\n",
        "quillmere-settings 1\ni 1 bad \\escape\n",
        "quillmere-settings 1\ni 99999999999 too big\n",
        "quillmere-settings 1\nf\n",
        "quillmere-settings 1\ni 1 ok\n\0\0\0\0"s,
    };
    int n = 0;
    for (const auto& text : broken) {
        ++n;
        writeFile(text);
        SettingsStore store;
        EXPECT_FALSE(store.open(m_path)) << text;
        EXPECT_TRUE(store.allValues().empty());
        std::string aside = m_path + ".corrupt-" + std::to_string(n);
        EXPECT_EQ(store.setAsidePath(), aside);
        EXPECT_EQ(readFile(aside), text); // kept as it was, not deleted
        EXPECT_FALSE(fs::exists(m_path));
        // The empty store works and saves normally.
        store.setBoolForKey("fist_time", true);
        ASSERT_TRUE(store.flush());
        SettingsStore again;
        EXPECT_TRUE(again.open(m_path));
        EXPECT_TRUE(again.getBoolForKey("fist_time"));
        fs::remove(m_path);
    }
}

TEST_F(SettingsStoreTest, EmptyFileIsAnEmptyStore) {
    writeFile("");
    SettingsStore store;
    EXPECT_TRUE(store.open(m_path));
    EXPECT_TRUE(store.setAsidePath().empty());
    EXPECT_TRUE(fs::exists(m_path));
}

TEST_F(SettingsStoreTest, FailedFlushLeavesTheOldFile) {
    SettingsStore store;
    store.open(m_path);
    store.setIntegerForKey("PosterNo", 1);
    ASSERT_TRUE(store.flush());
    std::string before = readFile(m_path);
    // A folder where the temporary file should go makes the write fail.
    fs::create_directories(m_path + ".tmp");
    store.setIntegerForKey("PosterNo", 0);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(readFile(m_path), before);
    EXPECT_TRUE(store.hasUnsavedChanges()); // still to be saved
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
    EXPECT_EQ(store.getIntegerForKey("huge"), 2147483520);
    EXPECT_EQ(store.getIntegerForKey("nan"), 0);
    store.setFloatForKey("huge", -2.5f); // truncates towards zero like a C cast
    EXPECT_EQ(store.getIntegerForKey("huge"), -2);
    store.setIntegerForKey("speed", 4); // a new write takes the new type
    EXPECT_EQ(store.toJson(), R"({"count":3,"flag":true,"huge":-2.5,"nan":null,"speed":4})");
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(store.path().empty());
}

TEST(SettingsStoreDefault, LivesInTheDataFolder) {
    std::string saved = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    ::setenv("XDG_DATA_HOME", "/somewhere", 1);
    EXPECT_EQ(SettingsStore::defaultPath(), "/somewhere/quillmere/settings");
    saved.empty() ? ::unsetenv("XDG_DATA_HOME") : ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

} // namespace
