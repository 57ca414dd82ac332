// Links someone else planted where the store writes: the files they point at are never changed.
#include "engine/platform/settings_store.h"

#include "engine/platform/settings_file_io.h"
#include "engine/support/settings_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using stage::SettingsStore;
using stage::test::fileText;

// Every name in the folders and what each file holds.
std::map<std::string, std::string> everything(const std::vector<fs::path>& folders) {
    // Keyed by full path, so comparing two results shows a file that was added, removed or
    // changed. The walk does not go into subfolders; their files count only if the subfolder is
    // passed as well.
    std::map<std::string, std::string> found;
    for (const fs::path& folder : folders)
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            found[entry.path().string()] =
                entry.is_symlink() ? "link to " + fs::read_symlink(entry).string() : fileText(entry.path());
    return found;
}

class SettingsPlantedLinksTest : public stage::test::SettingsFolderTest {
protected:
    void writeTo(const fs::path& file, const std::string& text) const {
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST_F(SettingsPlantedLinksTest, ALinkToAFileThatIsNoStoreIsRefusedAndTheGamePlaysInMemory) {
    const fs::path elsewhere = folder / "system";
    fs::create_directories(elsewhere);
    // Each text fails as a settings file in its own way. "quillmere-settings 10" begins with the
    // real header, so comparing only the start would accept it. An empty file is accepted when it
    // lies at the path itself, but not behind a link.
    const struct {
        const char* name;
        std::string text;
    } targets[] = {
        {"a copy of a system file", "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1::/usr/sbin:/bin/sh\n"},
        {"an empty file", ""},
        {"a header not on a line of its own", "quillmere-settings 10\n"},
        {"a big file", std::string(2 << 20, 'x')},
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target.name);
        stage::EventLog::shared().reset();
        fs::remove_all(elsewhere);
        fs::create_directories(elsewhere);
        // Removes the link and not its target; in the first round there is nothing to remove,
        // which is no error.
        fs::remove(path);
        writeTo(elsewhere / "passwd", target.text);
        fs::create_symlink(elsewhere / "passwd", path);
        const auto before = everything({folder, elsewhere});
        {
            // The store closes before the folders are compared, so a write made on closing would
            // be noticed too.
            SettingsStore store;
            EXPECT_FALSE(store.open(path));
            EXPECT_FALSE(store.writesFile());
            store.setIntegerForKey("Level_Open1", 0);
            EXPECT_EQ(store.getIntegerForKey("Level_Open1"), 0);
            store.setIntegerForKey("key1", 7);
            EXPECT_EQ(store.getIntegerForKey("key1"), 7) << "progress lives in memory";
            EXPECT_FALSE(store.flush());
        }
        // Covers both folders, so a lock, a temporary file or a copy beside the link or its target
        // would show as an extra name.
        EXPECT_EQ(everything({folder, elsewhere}), before) << "no file changed, none was made";
        const std::vector<std::string> lines = stage::test::settingsLines();
        // Two changes and a failed flush add no further lines: the refusal is said once, on
        // opening.
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[0], path + " links to " + (elsewhere / "passwd").string() +
                                ", which is not a settings file; playing on with the settings in memory and "
                                "leaving that file as it is");
    }
}

TEST_F(SettingsPlantedLinksTest, AHardLinkAtATemporaryNameIsNeverWrittenThrough) {
    const fs::path victim = folder / "victim";
    writeTo(victim, "precious\n");
    // The names a store once wrote its temporary file under, all hard links to the victim.
    fs::create_hard_link(victim, path + ".tmp-" + std::to_string(::getpid()));
    // Hard links share one file, so writing through either name would change the victim's text.
    fs::create_hard_link(victim, path + ".tmp");

    // Watch which names the writes create.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Added after the links are planted and before the store opens, so it sees the store's files
    // and not the test's own. A rename into place is a different event and is not reported here.
    ASSERT_GE(::inotify_add_watch(watch, folder.c_str(), IN_CREATE), 0);
    {
        SettingsStore store;
        ASSERT_TRUE(store.open(path));
        for (int win = 1; win <= 5; ++win) {
            store.setIntegerForKey("Level_Open" + std::to_string(win), 0);
            ASSERT_TRUE(store.flush());
        }
    }
    std::vector<std::string> temporaries;
    // The bytes are read as inotify_event structures, so the buffer needs their alignment.
    alignas(inotify_event) char buffer[4096];
    // The descriptor does not block, so the read fails once the queue is empty and the loop ends.
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            const std::string name = event->len ? event->name : "";
            if (name.find(".tmp-") != std::string::npos)
                temporaries.push_back(name);
            // Events vary in size: the fixed part is followed by `len` bytes of name, padding
            // included.
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);

    EXPECT_EQ(fileText(victim), "precious\n");
    EXPECT_EQ(stage::test::storedValues(path).size(), 5u);
    // One temporary file per write, each under a fresh name that says nothing of the process.
    ASSERT_EQ(temporaries.size(), 5u);
    // A set drops duplicates, so five entries mean no name was used twice.
    EXPECT_EQ(std::set<std::string>(temporaries.begin(), temporaries.end()).size(), 5u);
    for (const std::string& name : temporaries) {
        EXPECT_NE(name, "settings.tmp-" + std::to_string(::getpid()));
        // The prefix has 13 characters, so a name needs at least 29.
        EXPECT_GE(name.size(), std::string("settings.tmp-").size() + 16) << name;
    }

    // The exclusive create refuses a name taken by a hard link or a symbolic link.
    const std::string taken = path + ".taken";
    fs::create_hard_link(victim, taken);
    // Cleared so that an error left by an earlier call cannot pass for EEXIST.
    errno = 0;
    EXPECT_FALSE(stage::settings_file_io::writeNewFile(taken, "overwritten", 0644));
    EXPECT_EQ(errno, EEXIST);
    fs::create_symlink(victim, path + ".taken-link");
    EXPECT_FALSE(stage::settings_file_io::writeNewFile(path + ".taken-link", "overwritten", 0644));
    EXPECT_EQ(fileText(victim), "precious\n");
}

} // namespace
