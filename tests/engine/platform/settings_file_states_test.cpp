// What the store makes of each state a settings file can be found in: what it keeps, what it says, and
// whether its next change reaches the file.
#include "engine/platform/settings_store.h"

#include "engine/support/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using stage::SettingsStore;
using stage::test::fileText;

constexpr const char* kHeader = "quillmere-settings 1\n";
// Two keys around the line under test: both are kept whatever that line holds.
const std::string kBefore = "i 0 Level_Open0\n";
const std::string kAfter = "f 30 Level_complet_timer0\n";
// The two kept pairs as JSON without braces, so a row can wrap them in "{" and "}". Rows whose
// extra key is also read spell out the whole object instead.
constexpr const char* kAround = R"("Level_Open0":0,"Level_complet_timer0":30)";

std::string around(const std::string& line) {
    return kHeader + kBefore + line + kAfter;
}

// One row of the table below. Rows are filled by position, so the order of the fields matters, and
// a row that stops early gets the plain case: the change is written, no copy is kept, the same
// user opens the file and nobody else holds it.
struct FileState {
    const char* name;
    // Puts the state at `path` in `folder`.
    std::function<void(const std::string& path, const fs::path& folder)> make;
    // The values read, as JSON.
    std::string kept;
    // Parts of each line the store says, in order ("PATH" stands for the file's path).
    std::vector<std::string> says;
    // The next change reaches the file; otherwise the file stays exactly as it was.
    bool writes = true;
    // The original is kept as "<file>.corrupt-1".
    bool keepsCopy = false;
    // Opened by a user the file's permissions shut out.
    bool asAnotherUser = false;
    // Another store holds the file.
    bool held = false;
};

void write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The returned function owns its copy of the contents, so a row may pass a temporary. The length
// travels with the string, which lets the row with zero bytes reach the disk whole.
std::function<void(const std::string&, const fs::path&)> text(std::string contents) {
    return [contents](const std::string& path, const fs::path&) { write(path, contents); };
}

// What is at the path, to tell that a file was left alone.
std::string snapshot(const std::string& path) {
    struct stat info {};
    // lstat describes a link itself instead of what it points at, so a link in a loop can still be
    // compared.
    if (::lstat(path.c_str(), &info) != 0)
        return "nothing";
    if (S_ISLNK(info.st_mode))
        return "link to " + fs::read_symlink(path).string();
    // A pipe is named by its type alone: opening one to read would wait for a writer.
    if (S_ISFIFO(info.st_mode))
        return "fifo";
    if (S_ISDIR(info.st_mode))
        return "folder";
    // The permission bits are part of the text, so a changed mode shows up as well as changed
    // contents. They print in decimal: mode 0644 appears as 420.
    return "file " + std::to_string(info.st_mode & 07777) + " " + fileText(path);
}

// Only the first "PATH" is swapped, and a line without one comes back unchanged.
std::string replaced(std::string line, const std::string& path) {
    const std::size_t at = line.find("PATH");
    if (at != std::string::npos)
        line.replace(at, 4, path);
    return line;
}

// Plain values only, so a child process can send the same findings back as text.
struct Seen {
    std::string kept;
    std::vector<std::string> said;
    bool writesFile = false;
    bool cleanRead = false;
};

// Opens the file, reads it, changes one key and flushes.
Seen openAndChange(const std::string& path) {
    // The log is shared by the process, so it is emptied to keep lines of an earlier opening out
    // of `said`.
    stage::EventLog::shared().reset();
    Seen seen;
    SettingsStore store;
    seen.cleanRead = store.open(path);
    // Taken before the probe is set, so `kept` holds just what the file gave.
    seen.kept = store.toJson();
    seen.writesFile = store.writesFile();
    store.setIntegerForKey("probe", 1);
    store.flush();
    // Read after the flush, so that lines said while saving are caught along with those said while
    // opening.
    seen.said = stage::test::settingsLines();
    return seen;
}

// As openAndChange, in a child that runs as a user other than the file's owner.
Seen openAndChangeAsAnotherUser(const std::string& path) {
    // Only the returned string comes back from the child; changes to its log or store stay there.
    // The group is dropped before the user, because a process that has given up root may no longer
    // change its group.
    const std::string reply = stage::test::inChild([&] {
        // Root reads any file: the child becomes "nobody" first.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return "cannot drop root"s;
        Seen seen = openAndChange(path);
        // The reply is the values on one line, then two digits for writesFile and cleanRead, then
        // one line per message. A file the child may not open gives "{}", "00" and the message.
        std::string out =
            seen.kept + "\n" + (seen.writesFile ? "1" : "0") + (seen.cleanRead ? "1" : "0") + "\n";
        for (const std::string& line : seen.said)
            out += line + "\n";
        return out;
    });
    Seen seen;
    std::istringstream in(reply);
    std::string flags;
    std::getline(in, seen.kept);
    std::getline(in, flags);
    // The length check covers a reply that is not in this form. "cannot drop root" lands in `kept`
    // and leaves the flags empty, so both read as false and the comparison of `kept` fails with
    // that text in view.
    seen.writesFile = flags.size() == 2 && flags[0] == '1';
    seen.cleanRead = flags.size() == 2 && flags[1] == '1';
    for (std::string line; std::getline(in, line);)
        seen.said.push_back(line);
    return seen;
}

class SettingsFileStatesTest : public stage::test::SettingsFolderTest {};

TEST_F(SettingsFileStatesTest, EachStateKeepsWhatCanBeReadAndSaysWhatItSkipped) {
    // The rows share one loop, which derives the expected result of open() and the fate of the
    // file from these fields. A row with a skipped line expects the message for that line first
    // and the one about the copy last.
    const std::vector<FileState> states = {
        {"a file the store wrote",
         text(around("b true fist_time\n")),
         R"({"Level_Open0":0,)"
         R"("Level_complet_timer0":30,"fist_time":true})",
         {}},
        {"no file yet", [](const std::string&, const fs::path&) {}, "{}", {}},
        {"an empty file", text(""), "{}", {}},
        {"CRLF line ends",
         text("quillmere-settings 1\r\ni 0 Level_Open0\r\nf 30 Level_complet_timer0\r\n"),
         "{"s + kAround + "}",
         {}},
        {"a byte-order mark", text("\xEF\xBB\xBF" + around("")), "{"s + kAround + "}", {}},
        {"a leading plus",
         text(around("i +5 key1\nf +2.5 speed\n")),
         R"({"Level_Open0":0,"Level_complet_timer0":30,"key1":5,"speed":2.5})",
         {}},
        {"a bool written as a number",
         text(around("b 1 fist_time\n")),
         "{"s + kAround + "}",
         {"PATH, line 3: a bool that is neither true nor false; left that line out", "kept a copy"},
         true,
         true},
        {"an int out of range",
         text(around("i 99999999999 key1\n")),
         "{"s + kAround + "}",
         {"PATH, line 3: not a whole number in the int range", "kept a copy"},
         true,
         true},
        {"a float out of range",
         text(around("f 1e99 speed\n")),
         "{"s + kAround + "}",
         {"PATH, line 3: not a number in the float range", "kept a copy"},
         true,
         true},
        {"an unknown type",
         text(around("q 1 odd type\n")),
         "{"s + kAround + "}",
         {"PATH, line 3: an unknown type", "kept a copy"},
         true,
         true},
        {"a bad escape",
         text(around("i 1 bad \\escape\n")),
         "{"s + kAround + "}",
         {"PATH, line 3: a bad escape in the key", "kept a copy"},
         true,
         true},
        {"a line with no key",
         text(around("f\n")),
         "{"s + kAround + "}",
         {"PATH, line 3: not a setting line", "kept a copy"},
         true,
         true},
        {"two bad lines",
         text(around("i x y\n") + "b maybe fist_time\n"),
         "{"s + kAround + "}",
         {"line 3: not a whole number", "line 5: a bool that is neither", "kept a copy"},
         true,
         true},
        {"cut off in the middle of a line",
         text(kHeader + kBefore + "i 500 Lev"),
         R"({"Level_Open0":0})",
         {"PATH, line 3: cut off before its line end", "kept a copy"},
         true,
         true},
        {"cut off in the middle of a number",
         text(kHeader + kBefore + "f 3"),
         R"({"Level_Open0":0})",
         {"line 3: cut off", "kept a copy"},
         true,
         true},
        {"zeros after the last line",
         text(kHeader + kBefore + "\0\0\0\0"s),
         R"({"Level_Open0":0})",
         {"line 3: cut off", "kept a copy"},
         true,
         true},
        {"no header",
         text("garbage that is no store\n" + kBefore),
         R"({"Level_Open0":0})",
         {"PATH, line 1: not the settings file's header", "kept a copy"},
         true,
         true},
        {"a file this user may not open",
         [](const std::string& file, const fs::path& where) {
             // Written before the permissions go, since the owner could not open the file for
             // writing afterwards.
             write(file, around(""));
             fs::permissions(file, fs::perms::none);
             // The folder is open to everyone, so only the store's own care keeps the file.
             fs::permissions(where, fs::perms::all);
         },
         "{}",
         {"cannot open PATH (Permission denied); playing on with the settings in memory and leaving the file "
          "as it is"},
         false,
         false,
         true},
        {"a named pipe",
         [](const std::string& file, const fs::path&) { ::mkfifo(file.c_str(), 0644); },
         "{}",
         {"PATH is a named pipe, not a settings file; playing on with the settings in memory"},
         false},
        {"a folder",
         [](const std::string& file, const fs::path&) { fs::create_directory(file); },
         "{}",
         {"PATH is a folder, not a settings file; playing on with the settings in memory"},
         false},
        {"a file another copy of the game has open",
         text(around("")),
         "{"s + kAround + "}",
         {},
         true,
         false,
         false,
         true},
        {"a file over a megabyte",
         text(around(std::string(1 << 20, 'x') + "\n")),
         "{}",
         {"too big to be a settings file; set it aside as PATH.corrupt-1"},
         true,
         true},
        {"a link in a loop",
         [](const std::string& file, const fs::path& where) {
             // Relative targets are looked up beside the link: "settings" leads to "other", which
             // leads back to "settings", so following either one never ends.
             fs::create_symlink("other", file);
             fs::create_symlink("settings", where / "other");
         },
         "{}",
         {"cannot follow the link PATH (Too many levels of symbolic links)"},
         false},
    };

    for (const FileState& state : states) {
        SCOPED_TRACE(state.name);
        // Each row starts in an empty folder. A copy left by an earlier row would otherwise take
        // the name ".corrupt-1" that this row checks.
        fs::remove_all(folder);
        fs::create_directories(folder);
        state.make(path, folder);
        // Taken before any store opens the file, as it is the measure for the rows that must leave
        // it alone.
        const std::string before = snapshot(path);
        std::error_code ec;
        // The error code keeps the looping link from throwing here. Anything that is not a regular
        // file counts as empty text and is not opened.
        const std::string original = fs::is_regular_file(path, ec) ? fileText(path) : "";
        // Declared outside the `if` so the first store still holds the file while the second one
        // opens it, changes it and is checked.
        std::unique_ptr<SettingsStore> holder;
        if (state.held) {
            holder = std::make_unique<SettingsStore>();
            ASSERT_TRUE(holder->open(path));
        }

        const Seen seen = state.asAnotherUser ? openAndChangeAsAnotherUser(path) : openAndChange(path);

        EXPECT_EQ(seen.kept, state.kept);
        // Stops the test on a different count, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(seen.said.size(), state.says.size()) << ::testing::PrintToString(seen.said);
        for (std::size_t i = 0; i < state.says.size(); ++i)
            EXPECT_NE(seen.said[i].find(replaced(state.says[i], path)), std::string::npos) << seen.said[i];
        EXPECT_EQ(seen.writesFile, state.writes);
        // A clean read needs a file the store will write and nothing to report. A missing or empty
        // file counts as clean; a skipped line or a pipe does not.
        EXPECT_EQ(seen.cleanRead, state.writes && state.says.empty());
        if (state.writes) {
            // Reads the file afresh instead of asking the store. With the probe taken out, the
            // rest must equal what was read at the start, so saving neither lost a good setting
            // nor brought back a skipped one.
            SettingsStore::Values wanted = stage::test::storedValues(path);
            EXPECT_EQ(wanted.count("probe"), 1u) << "the change reached the file";
            wanted.erase("probe");
            EXPECT_EQ(stage::test::valuesJson(wanted), state.kept);
        } else {
            EXPECT_EQ(snapshot(path), before) << "the file was left as it was";
        }
        // The copy must match the original text in full, including the lines that could not be
        // read. Rows without a copy check that none was made.
        if (state.keepsCopy)
            EXPECT_EQ(fileText(path + ".corrupt-1"), original);
        else
            EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
        // The holder closes before the permissions are put back, so its own closing work is done
        // before the next row clears the folder.
        holder.reset();
        fs::permissions(folder, fs::perms::owner_all);
        // The looping link has no file to set permissions on, so the error is taken into `ec` and
        // dropped.
        fs::permissions(path, fs::perms::owner_all, ec);
    }
}

TEST_F(SettingsFileStatesTest, ALinkStaysALinkAndItsFileIsWritten) {
    const fs::path target = folder / "elsewhere" / "real settings";
    fs::create_directories(target.parent_path());
    write(target.string(), around(""));
    // The target is relative to the link's folder, so the store has to resolve it from there and
    // not from the working directory.
    fs::create_symlink("elsewhere/real settings", path);

    {
        SettingsStore store;
        ASSERT_TRUE(store.open(path));
        EXPECT_EQ(store.getIntegerForKey("Level_Open0"), 0);
        store.setIntegerForKey("Level_Open1", 0);
        ASSERT_TRUE(store.flush());
    }
    // Renaming a new file onto the link's own name would have replaced the link with a plain file.
    // That it is still a link, with the same target text, shows the write went to the file behind
    // it.
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(fs::read_symlink(path), "elsewhere/real settings");
    EXPECT_EQ(stage::test::storedValues(target).at("Level_Open1"), SettingsStore::Value(0));
    // The lock lies beside the file itself, so two links to one file share it.
    EXPECT_TRUE(fs::exists(target.string() + ".lock"));

    // A link to a file not written yet: the first write makes that file.
    const std::string dangling = (folder / "new link").string();
    fs::create_symlink("elsewhere/not yet", dangling);
    {
        // There is no flush in this block: the change is written when the store closes at its end,
        // which is why the file is checked afterwards.
        SettingsStore store;
        ASSERT_TRUE(store.open(dangling));
        store.setBoolForKey("fist_time", true);
    }
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(stage::test::storedValues(folder / "elsewhere" / "not yet"),
              (SettingsStore::Values{{"fist_time", true}}));
    // Nothing empties the log between the two halves, so this covers both stores.
    EXPECT_TRUE(stage::test::settingsLines().empty());
}

TEST_F(SettingsFileStatesTest, AFolderThatCannotBeMadeIsReportedWithItsOwnReason) {
    // A home this user may not write in: the data folder under it cannot be made.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    // None of these folders exists yet, so saving would first have to make ".local" in the folder
    // that refuses it.
    const std::string inside = (folder / ".local" / "share" / "quillmere" / "settings").string();
    const std::string said = stage::test::inChild([&] {
        // Root could write here whatever the permissions say, so the child gives it up as in
        // openAndChangeAsAnotherUser.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return "cannot drop root"s;
        SettingsStore store;
        store.open(inside);
        store.setIntegerForKey("key1", 3);
        const bool saved = store.flush();
        std::string out = saved ? "saved\n" : "not saved\n";
        // The lines are gathered while the store is still open, so whatever it does on closing is
        // not part of the reply.
        for (const std::string& line : stage::test::settingsLines())
            out += line + "\n";
        return out;
    });
    // The whole reply is compared, so opening must say nothing about the missing folder and the
    // failed save must be reported exactly once.
    EXPECT_EQ(said,
              "not saved\ncannot save " + inside +
                  " (Permission denied); the settings stay in memory and are saved at the next change\n");
}

TEST_F(SettingsFileStatesTest, AFixedFileIsWrittenCleanAndTheNextCopyTakesAnotherNumber) {
    write(path, around("b 1 fist_time\n"));
    // Takes the first copy name in advance, so the store has to move on to number 2.
    write(path + ".corrupt-1", "an older copy");
    {
        SettingsStore store;
        EXPECT_FALSE(store.open(path));
        EXPECT_EQ(store.setAsidePath(), path + ".corrupt-2");
        store.setBoolForKey("fist_time", true);
    }
    EXPECT_EQ(fileText(path + ".corrupt-1"), "an older copy");
    // Drops the messages of the first opening, so the empty list at the end speaks for the second
    // one alone.
    stage::EventLog::shared().reset();
    SettingsStore store;
    // Clean this time: closing the first store wrote the file anew without the bad line, with the
    // bool in its proper form.
    EXPECT_TRUE(store.open(path));
    EXPECT_TRUE(store.getBoolForKey("fist_time"));
    EXPECT_TRUE(stage::test::settingsLines().empty());
}

} // namespace
