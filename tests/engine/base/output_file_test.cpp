/*
 * Exercises two ways of writing a file: one call that puts a finished new file in the place of the
 * old one, and a stream whose bytes reach the target while it is still open. Each test works in
 * its own temporary folder, removed afterwards. Failures come from real paths, among them
 * /dev/full, a Linux device that opens normally and then refuses the bytes for lack of space.
 */
#include "engine/base/output_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace stage {
namespace {

namespace fs = std::filesystem;

class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("output_file_test-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Everything in the folder but the named file: no temporary file may stay behind.
    std::size_t othersThan(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            n += entry.path().filename() != name;
        return n;
    }

    fs::path folder;
};

TEST_F(OutputFileTest, WritesANewFileAndReplacesAnOldOneWholeLeavingNothingElse) {
    const fs::path target = folder / "settings.json";
    std::string problem;
    ASSERT_TRUE(writeOutputFile(target.string(), "first", problem)) << problem;
    EXPECT_EQ(read(target), "first");
    // A reader holding the old file keeps the old bytes: the new ones come as a new file.
    std::ifstream old(target);
    ASSERT_TRUE(writeOutputFile(target.string(), "second, longer", problem)) << problem;
    EXPECT_EQ(read(target), "second, longer");
    std::string kept;
    std::getline(old, kept);
    EXPECT_EQ(kept, "first");
    EXPECT_EQ(othersThan("settings.json"), 0u);
    // The mask leaves just the owner's read bit, since the other bits may differ with the user's
    // settings.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::owner_read, fs::perms::owner_read);
}

TEST_F(OutputFileTest, AFailedWriteIsReportedAndTakesNothingAway) {
    struct Case {
        const char* what;
        std::string path;
        const char* problem;
    };
    fs::create_directories(folder / "a folder");
    const Case cases[] = {
        {"full device", "/dev/full", "No space left on device"},
        {"folder", (folder / "a folder").string(), "Is a directory"},
        {"no such folder", (folder / "missing" / "out.png").string(), "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string problem;
        // Big enough to pass any buffer, so the failure shows in a write or in the final flush.
        EXPECT_FALSE(writeOutputFile(c.path, std::string(1 << 16, 'x'), problem)) << c.what;
        // The message has to carry both the system's reason and the path, so that a caller can
        // show it as it is.
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
        EXPECT_NE(problem.find(c.path), std::string::npos) << c.what << ": " << problem;
    }
    // Putting a new file over the device, or deleting it after the failure, would leave no
    // character device here.
    struct stat info {};
    ASSERT_EQ(::stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_TRUE(fs::is_directory(folder / "a folder"));
    EXPECT_FALSE(fs::exists(folder / "missing"));
    EXPECT_EQ(othersThan("a folder"), 0u);
}

TEST_F(OutputFileTest, AStreamIsWrittenInPlaceAndItsFailureKept) {
    const fs::path target = folder / "events.jsonl";
    OutputFile stream;
    ASSERT_TRUE(stream.open(target.string(), OutputFile::Kind::Stream));
    // The flush comes before the read below, as written bytes may still sit in a buffer until
    // then.
    ASSERT_TRUE(stream.write("one\n") && stream.flush());
    EXPECT_EQ(read(target), "one\n");
    EXPECT_TRUE(stream.commit());

    OutputFile full;
    ASSERT_TRUE(full.open("/dev/full", OutputFile::Kind::Stream));
    // A short line may fit in a buffer and fail at the flush, so either call may be the one to
    // report it.
    EXPECT_FALSE(full.write("line\n") && full.flush());
    // Once failed, the stream stays failed: later writes and the commit say so too, and the first
    // reason can still be read.
    EXPECT_FALSE(full.write("more\n"));
    EXPECT_FALSE(full.commit());
    EXPECT_NE(full.problem().find("No space left on device"), std::string::npos) << full.problem();
}

} // namespace
} // namespace stage
