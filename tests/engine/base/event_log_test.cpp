/*
 * Records events in an EventLog and checks their JSON lines, the search by kind and arguments, the
 * capture of debug log lines and the copy written to a file. Events take the time last set, and
 * stay in memory unless that is switched off. The mark narrows searches to later events without
 * removing earlier ones, while reset clears the events, the time and the reported file names. The
 * shared log and the debug log capture are process-wide, so the test that uses them resets the
 * shared log before and after.
 */
#include "engine/base/event_log.h"

#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using stage::EventLog;

TEST(EventLog, LinesCarryTimeKindAndFieldsInOrder) {
    EventLog log;
    // 1/60 is written with six decimals, as 0.016667, while 2.5 gets no padding zeros.
    log.setTime(1.0 / 60.0);
    log.record("sound", {{"file", "Tap Button SFX.mp3"}, {"loop", false}, {"id", 3u}});
    log.setTime(2.5);
    log.record("alert", {{"title", "Exit"},
                         {"message", "Quit \"now\"?"},
                         {"buttons", std::vector<std::string>{"Yes", "No"}},
                         {"id", "1"}});
    log.record("music-volume", {{"volume", 0.3f}});
    log.record("quit");
    ASSERT_EQ(log.events().size(), 4u);
    EXPECT_EQ(log.events()[0].toJson(),
              R"({"t":0.016667,"kind":"sound","file":"Tap Button SFX.mp3","loop":false,"id":3})");
    EXPECT_EQ(
        log.events()[1].toJson(),
        R"({"t":2.5,"kind":"alert","title":"Exit","message":"Quit \"now\"?","buttons":["Yes","No"],"id":"1"})");
    EXPECT_EQ(log.events()[2].toJson(), R"({"t":2.5,"kind":"music-volume","volume":0.3})");
    EXPECT_EQ(log.events()[3].toJson(), R"({"t":2.5,"kind":"quit"})");
}

TEST(EventLog, FindMatchesArgumentsAsTextSinceTheMark) {
    EventLog log;
    log.record("sound", {{"file", "a.mp3"}, {"loop", true}, {"id", 1}});
    log.record("effects-volume", {{"volume", 0.3f}});
    // Two events come before the mark, so markIndex is 2 and find and count start at the third.
    log.mark();
    log.record("sound", {{"file", "b.mp3"}, {"loop", false}, {"id", 2}});

    struct Case {
        const char* kind;
        std::vector<std::string> args;
        bool found;
    };
    // Arguments are compared with the fields by position. Fewer arguments than fields still match,
    // but one too many does not. Numbers compare by value, so "2.0" finds the id 2.
    const Case cases[] = {
        {"sound", {}, true},
        {"sound", {"b.mp3"}, true},
        {"sound", {"b.mp3", "false", "2"}, true},
        {"sound", {"b.mp3", "false", "2.0"}, true},
        {"sound", {"b.mp3", "true"}, false},
        {"sound", {"a.mp3"}, false}, // before the mark
        {"sound", {"b.mp3", "false", "2", "extra"}, false},
        {"effects-volume", {}, false},
        {"music", {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(log.find(c.kind, c.args) != nullptr, c.found)
            << c.kind << " with " << c.args.size() << " args";
    EXPECT_EQ(log.count("sound"), 1u);
    EXPECT_EQ(log.markIndex(), 2u);
}

TEST(EventLog, NumbersMatchWithinATolerance) {
    EventLog log;
    log.record("music-volume", {{"volume", 0.3f}});
    EXPECT_TRUE(log.find("music-volume", {"0.3"}));
    // Off by 0.00001 is accepted, off by 0.01 is not. Text that is no number cannot match one.
    EXPECT_TRUE(log.find("music-volume", {"0.30001"}));
    EXPECT_FALSE(log.find("music-volume", {"0.31"}));
    EXPECT_FALSE(log.find("music-volume", {"loud"}));
}

TEST(EventLog, MissingFilesAreReportedOncePerName) {
    EventLog log;
    // The result tells whether an event was added. Names are case-sensitive, so Bg.png and bg.png
    // count as two files.
    EXPECT_TRUE(log.recordMissingFile("Bg.png"));
    EXPECT_FALSE(log.recordMissingFile("Bg.png"));
    EXPECT_TRUE(log.recordMissingFile("bg.png"));
    log.mark();
    EXPECT_FALSE(log.recordMissingFile("Bg.png")); // once per run, not per window
    EXPECT_EQ(log.events().size(), 2u);
    EXPECT_EQ(log.events()[1].toJson(), R"({"t":0,"kind":"missing-file","name":"bg.png"})");
    // Unlike mark, reset also forgets which names were reported.
    log.reset();
    EXPECT_TRUE(log.recordMissingFile("Bg.png"));
}

TEST(EventLog, DebugLogLinesBecomeLogEvents) {
    auto& shared = EventLog::shared();
    shared.reset();
    stage::log("main", "videoaddone %d", 2);
    EXPECT_TRUE(shared.find("log", {"main", "videoaddone 2"}));
    {
        EventLog mine;
        // Capturing takes the lines over from the shared log, which does not get them back when
        // this log is destroyed.
        mine.captureLog(true);
        stage::log("touch", "touch cancelled");
        EXPECT_TRUE(mine.find("log", {"touch", "touch cancelled"}));
    }
    // The destroyed log let go of the lines; nobody gets them until a log captures them again.
    stage::log("touch", "after");
    EXPECT_FALSE(shared.find("log", {"touch", "after"}));
    shared.captureLog(true);
    stage::log("touch", "again");
    EXPECT_TRUE(shared.find("log", {"touch", "again"}));
    shared.reset();
}

TEST(EventLog, FileGetsEveryLineAsItComes) {
    // The process id keeps test runs going on at the same time from sharing a file.
    auto path = std::filesystem::temp_directory_path() / ("event_log_test-" + std::to_string(::getpid()));
    EventLog log;
    log.record("quit"); // before the file: memory only
    ASSERT_TRUE(log.openFile(path.string()));
    log.setTime(0.5);
    log.record("scene", {{"name", "LoadingScreen"}});
    log.record("missing-file", {{"name", "no such.png"}});
    {
        // Read while the log is still open: nothing waits in a buffer.
        std::ifstream in(path);
        std::string line1, line2, rest;
        std::getline(in, line1);
        std::getline(in, line2);
        // The first line is the scene: opening a file does not write out events recorded earlier.
        EXPECT_EQ(line1, R"({"t":0.5,"kind":"scene","name":"LoadingScreen"})");
        EXPECT_EQ(line2, R"({"t":0.5,"kind":"missing-file","name":"no such.png"})");
        EXPECT_FALSE(std::getline(in, rest));
    }
    log.reset();
    EXPECT_TRUE(log.events().empty());
    EXPECT_EQ(log.time(), 0.0);
    std::filesystem::remove(path);
    EXPECT_FALSE(log.openFile("/nonexistent-folder/events.jsonl"));
    // A failed open returns false and keeps the system's message for the caller.
    EXPECT_NE(log.fileProblem().find("No such file or directory"), std::string::npos) << log.fileProblem();

    // Writes that fail are not lost in silence: the log stops the file and closing says why.
    ASSERT_TRUE(log.openFile("/dev/full"));
    for (int i = 0; i < 3; ++i)
        log.record("scene", {{"name", "LoadingScreen"}});
    EXPECT_FALSE(log.closeFile());
    EXPECT_NE(log.fileProblem().find("No space left on device"), std::string::npos) << log.fileProblem();
    EXPECT_EQ(log.events().size(), 3u);
}

TEST(EventLog, OutOfMemoryModeStillWritesTheFile) {
    auto path = std::filesystem::temp_directory_path() / ("event_log_keep-" + std::to_string(::getpid()));
    EventLog log;
    log.record("quit");
    // Switching memory off also drops the event already stored, not just later ones.
    log.setKeepInMemory(false);
    EXPECT_TRUE(log.events().empty());
    log.record("quit");
    EXPECT_TRUE(log.events().empty());
    ASSERT_TRUE(log.openFile(path.string()));
    log.record("scene", {{"name", "Main_Screen"}});
    log.closeFile();
    EXPECT_TRUE(log.events().empty());
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    // Neither quit event is in the file, as both came before it was opened.
    EXPECT_EQ(line, R"({"t":0,"kind":"scene","name":"Main_Screen"})");
    std::filesystem::remove(path);
}

} // namespace
