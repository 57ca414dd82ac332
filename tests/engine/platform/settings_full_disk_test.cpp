// The store on a disk with no room left.
#include "engine/platform/settings_store.h"

#include "engine/support/settings_file.h"
#include "engine/support/test_mounts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using stage::SettingsStore;
using stage::test::fileText;
using stage::test::storedValues;

class SettingsFullDiskTest : public stage::test::SettingsFolderTest {
protected:
    void SetUp() override {
        SettingsFolderTest::SetUp();
        disk = folder / "disk";
        fs::create_directories(disk);
        path = (disk / "settings").string();
    }
    void TearDown() override {
        SettingsStore::shared().openInMemory();
        mounts.unmountAll();
        SettingsFolderTest::TearDown();
    }

    fs::path disk;
    stage::test::TestMounts mounts;
};

TEST_F(SettingsFullDiskTest, AFileWithUnreadableLinesIsReplacedOnlyOnceItsCopyIsKept) {
    const std::string skip = stage::test::withTmpfs(mounts, disk, 64 * 1024, [&] {
        const std::string original = std::string(stage::settings_text::kHeader) + "\ni 5 key1\nnot a line\n";
        writeFile(original);
        ASSERT_TRUE(stage::test::fillUp(disk / "filler"));
        {
            SettingsStore store;
            EXPECT_FALSE(store.open(path));
            EXPECT_EQ(store.setAsidePath(), "");
            EXPECT_EQ(store.getIntegerForKey("key1"), 5);

            // No room for the copy: the original stays as it is rather than lose its unread line.
            store.setIntegerForKey("key2", 2);
            EXPECT_FALSE(store.flush());
            EXPECT_EQ(fileText(path), original);

            // Room again: the copy first, then the file.
            fs::remove(disk / "filler");
            store.setIntegerForKey("key3", 3);
            EXPECT_TRUE(store.flush());
            EXPECT_EQ(store.setAsidePath(), path + ".corrupt-1");
            EXPECT_EQ(fileText(path + ".corrupt-1"), original);
            EXPECT_EQ(storedValues(path), (SettingsStore::Values{{"key1", 5}, {"key2", 2}, {"key3", 3}}));
        }

        // A store closed before there was room leaves the original for the next start to copy.
        writeFile(original);
        fs::remove(path + ".corrupt-1");
        ASSERT_TRUE(stage::test::fillUp(disk / "filler"));
        {
            SettingsStore store;
            store.open(path);
            store.setIntegerForKey("key2", 2);
        }
        EXPECT_EQ(fileText(path), original);
        fs::remove(disk / "filler");
        SettingsStore store;
        EXPECT_FALSE(store.open(path));
        EXPECT_EQ(fileText(store.setAsidePath()), original);
    });
    if (!skip.empty())
        GTEST_SKIP() << "no small disk to fill: " << skip;
}

} // namespace
