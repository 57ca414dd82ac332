/*
 * Checks the parser that turns a scenario script into commands, one for each line that holds more
 * than blanks and comments. Most tests hand text straight to parseScenario; the last two go
 * through loadScenarioFile and a temporary directory of their own. Two tables do the bulk of the
 * work: one pairs a line with the exact body it must give, the other with part of the error it
 * must cause. Error wording is compared as text, so rewording a message in the parser means
 * changing the expectations here too.
 */
#include "scenario/script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace scenario;

struct ValidCase {
    std::string line;
    // Compared as a whole, so values the line leaves out count as well: "drag 1 2 3 4" must carry
    // 10 moves although it names none.
    CommandBody body;
};

// Quotes are removed from a word, an empty pair gives an empty argument, and a '#' between quotes
// is plain text: "shots/level #1.png" arrives whole.
TEST(ScenarioParser, ParsesEveryCommand) {
    // Waits become frames at 60 a second: 0.5 gives 30, 0.0083334 gives 0.500004 and rounds up to
    // 1, 0.008 gives 0.48 and rounds down to 0. A host row that has no use for the flag, the id or
    // the number expects false, nullopt and 0 there. The word "last" leaves the id empty, while
    // "alert-7" is kept as the id. The closing flag of ExpectEvent is true only in the no-event
    // row.
    const ValidCase cases[] = {
        {"wait 0.5", Advance{30}},
        {"wait 0", Advance{0}},
        {"wait 2", Advance{120}},
        {"wait 0.0083334", Advance{1}}, // rounds to the nearest frame
        {"wait 0.008", Advance{0}},
        {"wait 1e1", Advance{600}},
        {"frames 0", Advance{0}},
        {"frames 7", Advance{7}},
        {"tap 384 512", Tap{{384, 512}}},
        {"tap -5.5 1024.25", Tap{{-5.5f, 1024.25f}}},
        {"down 10 20", Touch{TouchPhase::Down, {10, 20}}},
        {"move 10.5 20", Touch{TouchPhase::Move, {10.5f, 20}}},
        {"up 0 0", Touch{TouchPhase::Up, {0, 0}}},
        {"drag 1 2 3 4", Drag{{1, 2}, {3, 4}, 10}},
        {"drag 221 370 221 570 1", Drag{{221, 370}, {221, 570}, 1}},
        {"key back", KeyBack{}},
        {"background", Background{}},
        {"foreground", Foreground{}},
        {"kill", Kill{}},
        {"host VideoDone", HostReport{HostMethod::VideoDone, false, std::nullopt, 0}},
        {"host VideoFail", HostReport{HostMethod::VideoFail, false, std::nullopt, 0}},
        {"host Pause", HostReport{HostMethod::Pause, false, std::nullopt, 0}},
        {"host Resume", HostReport{HostMethod::Resume, false, std::nullopt, 0}},
        {"host ScaleMyView true", HostReport{HostMethod::ScaleMyView, true, std::nullopt, 0}},
        {"host ScaleMyView false", HostReport{HostMethod::ScaleMyView, false, std::nullopt, 0}},
        {"host alertDidDismiss last -1", HostReport{HostMethod::AlertDidDismiss, false, std::nullopt, -1}},
        {"host alertDidDismiss alert-7 -2", HostReport{HostMethod::AlertDidDismiss, false, "alert-7", -2}},
        {"mark", Mark{}},
        {"expect scene HelloWorld", ExpectScene{"HelloWorld"}},
        {"expect setting int Level_Open1 500", ExpectSetting{"Level_Open1", 500}},
        {"expect setting float Level_complet_timer0 500.0", ExpectSetting{"Level_complet_timer0", 500.0f}},
        {"expect setting float AdScaleRatio 0.91", ExpectSetting{"AdScaleRatio", 0.91f}},
        {"expect setting bool fist_time true", ExpectSetting{"fist_time", true}},
        {"expect setting bool isAdLoaded false", ExpectSetting{"isAdLoaded", false}},
        {"expect event sound", ExpectEvent{"sound", {}, false}},
        {"expect event sound Tap.mp3 false", ExpectEvent{"sound", {"Tap.mp3", "false"}, false}},
        {"expect no-event host displayInterstitial", ExpectEvent{"host", {"displayInterstitial"}, true}},
        // The game's file names and log lines have blanks: quotes keep a word whole.
        {"expect event sound \"tap sound.mp3\" false",
         ExpectEvent{"sound", {"tap sound.mp3", "false"}, false}},
        {"expect event message-box \"\" \"Video Ads not available!\"",
         ExpectEvent{"message-box", {"", "Video Ads not available!"}, false}},
        {"expect event log screen \"touch cancelled\"  # quoted",
         ExpectEvent{"log", {"screen", "touch cancelled"}, false}},
        {"screenshot \"shots/level #1.png\"", Screenshot{"shots/level #1.png"}},
        {"screenshot out/level1.png", Screenshot{"out/level1.png"}},
        {"dump tree /tmp/tree.json", DumpTree{"/tmp/tree.json"}},
        {"dump settings settings.json", DumpSettings{"settings.json"}},
    };
    for (const auto& c : cases) {
        ParseResult result = parseScenario(c.line);
        // The streamed text is evaluated only when the assertion fails, so the error is not
        // dereferenced after a successful parse.
        ASSERT_TRUE(result.ok()) << c.line << ": " << result.error->message;
        // Must be an ASSERT: it leaves the test before commands[0] is read from an empty list.
        ASSERT_EQ(result.commands.size(), 1u) << c.line;
        EXPECT_TRUE(result.commands[0].body == c.body) << c.line;
        // Lines are numbered from 1, and each row is a whole script without a final newline.
        EXPECT_EQ(result.commands[0].line, 1) << c.line;
    }
}

TEST(ScenarioParser, SkipsCommentsAndBlankLinesButCountsThem) {
    const char* text = "# a whole-line comment\n"
                       "\n"
                       "   \t  \n"
                       "tap 1 2   # a trailing comment\r\n"
                       "\tframes\t3\t\n"
                       "mark#no blank before the comment\n"
                       "screenshot shot#1.png\n"
                       "wait 1"; // no final newline
    ParseResult result = parseScenario(text);
    ASSERT_TRUE(result.ok()) << result.error->message;
    ASSERT_EQ(result.commands.size(), 5u);
    // The stored text loses the comment and the blanks around the command. The extra parentheses
    // keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(result.commands[0], (Command{4, "tap 1 2", Tap{{1, 2}}}));
    // Only the outer tabs are trimmed; the one between the words stays in the stored text.
    EXPECT_EQ(result.commands[1], (Command{5, "frames\t3", Advance{3}}));
    EXPECT_EQ(result.commands[2], (Command{6, "mark", Mark{}}));
    // '#' starts a comment anywhere, even inside a file name.
    EXPECT_EQ(result.commands[3], (Command{7, "screenshot shot", Screenshot{"shot"}}));
    // The last line counts even without a newline, and 1 second gives 60 frames.
    EXPECT_EQ(result.commands[4], (Command{8, "wait 1", Advance{60}}));
}

TEST(ScenarioParser, EmptyScriptHasNoCommands) {
    // A script with nothing to do is valid: it gives no error and no commands.
    for (const char* text : {"", "\n\n", "# only a comment"}) {
        ParseResult result = parseScenario(text);
        EXPECT_TRUE(result.ok()) << text;
        EXPECT_TRUE(result.commands.empty()) << text;
    }
}

struct InvalidCase {
    std::string line;
    // Only has to occur somewhere in the message, so several rows leave out the command name that
    // stands in front.
    std::string fragment;
};

// Quote errors give a column counted from 1: in the unclosed "tap sound.mp3" row, "expect event
// sound " takes 19 columns, so the quote is at 20.
TEST(ScenarioParser, RejectsBadLinesWithTheReason) {
    // A word that is no number and a number out of range get different messages: "frames 1.5" is a
    // bad number, "frames -1" is below the minimum. An integer too large to hold, 99999999999,
    // counts as a bad number, while 1e300 seconds is read as a number and then refused as too
    // long. Names are case-sensitive, so "Tap" is unknown, and a leading plus sign is refused.
    const InvalidCase cases[] = {
        {"tapp 1 2", "unknown command 'tapp'"},
        {"Tap 1 2", "unknown command 'Tap'"},
        {"tap 1", "tap: wrong number of arguments, expected 'tap X Y'"},
        {"tap 1 2 3", "expected 'tap X Y'"},
        {"tap 12abc 5", "tap: bad number '12abc'"},
        {"tap 1 nan", "bad number 'nan'"},
        {"tap inf 1", "bad number 'inf'"},
        {"tap 1 -inf", "bad number '-inf'"},
        {"tap 1 +2", "bad number '+2'"},
        {"down 1", "expected 'down X Y'"},
        {"move", "expected 'move X Y'"},
        {"up 1 2 3", "expected 'up X Y'"},
        {"wait", "expected 'wait SECONDS'"},
        {"wait -1", "wait: wait must be at least 0 seconds, got '-1'"},
        {"wait 1s", "bad number '1s'"},
        {"wait nan", "bad number 'nan'"},
        {"wait 1e300", "too long"},
        {"frames -1", "frames: frames must be at least 0, got '-1'"},
        {"frames 1.5", "bad number '1.5'"},
        {"frames 99999999999", "bad number '99999999999'"},
        {"frames", "expected 'frames N'"},
        {"drag 1 2 3", "expected 'drag X1 Y1 X2 Y2 [N]'"},
        {"drag 1 2 3 4 5 6", "expected 'drag X1 Y1 X2 Y2 [N]'"},
        {"drag 1 2 3 4 0", "drag moves must be at least 1, got '0'"},
        {"drag 1 2 3 4 2.5", "bad number '2.5'"},
        {"drag 1 x 3 y", "bad number 'x'"}, // the first bad argument is named
        {"key home", "unknown key 'home', expected back"},
        {"key", "expected 'key back'"},
        {"background now", "expected none"},
        {"mark 1", "expected none"},
        {"host", "expected 'host NAME [ARG...]'"},
        {"host VideoWatched", "unknown host report 'VideoWatched'"},
        {"host Pause 1", "expected 'host Pause'"},
        {"host ScaleMyView", "expected 'host ScaleMyView true|false'"},
        {"host ScaleMyView yes", "bad value 'yes', expected true or false"},
        {"host ScaleMyView 1", "bad value '1'"},
        {"host alertDidDismiss last", "expected 'host alertDidDismiss last|ID BUTTON'"},
        {"host alertDidDismiss last ok", "bad number 'ok'"},
        {"expect", "expected 'expect scene|setting|event|no-event|picture ...'"},
        {"expect scenes HelloWorld", "unknown expectation 'scenes'"},
        {"expect scene", "expected 'expect scene NAME'"},
        {"expect scene A B", "expected 'expect scene NAME'"},
        {"expect setting int speed", "expected 'expect setting int|float|bool KEY VALUE'"},
        {"expect setting string k v", "unknown setting type 'string', expected int, float or bool"},
        {"expect setting int k 1.5", "bad number '1.5'"},
        {"expect setting float k abc", "bad number 'abc'"},
        {"expect setting float k nan", "bad number 'nan'"},
        {"expect setting bool k 1", "bad value '1', expected true or false"},
        {"expect event", "expected 'expect event KIND [ARG...]'"},
        {"expect no-event", "expected 'expect no-event KIND [ARG...]'"},
        {"screenshot", "expected 'screenshot FILE.png'"},
        {"screenshot a.png b.png", "expected 'screenshot FILE.png'"},
        {"dump tree", "expected 'dump tree|settings FILE.json'"},
        {"dump scene x.json", "unknown dump 'scene', expected tree or settings"},
        {"expect event sound \"tap sound.mp3", "a quote opened at column 20 is not closed"},
        {"screenshot \"a\"b.png", "the quote closed at column 14 must be followed by a blank"},
    };
    for (const auto& c : cases) {
        ParseResult result = parseScenario(c.line);
        ASSERT_FALSE(result.ok()) << c.line;
        EXPECT_TRUE(result.commands.empty()) << c.line;
        EXPECT_EQ(result.error->line, 1) << c.line;
        // find gives npos when the fragment is absent; the failure text then shows the message
        // that came instead.
        EXPECT_NE(result.error->message.find(c.fragment), std::string::npos)
            << c.line << " gave: " << result.error->message;
    }
}

TEST(ScenarioParser, ABinaryFileIsNamedSoWithoutItsBytes) {
    // The explicit length is needed because the bytes include NULs, where a plain C string would
    // end.
    const std::string binary("wait 1\n\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 21);
    const ParseResult result = parseScenario(binary);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->line, 3);
    EXPECT_EQ(result.error->message, "not a text file (byte 0x1A)");
    // Words of a text line are quoted with their odd bytes escaped.
    const ParseResult odd = parseScenario("t\xC3\xA4p 1 2\n");
    ASSERT_TRUE(odd.error);
    // Each byte outside ASCII is written as its own escape, so the two bytes of one UTF-8 letter
    // give two.
    EXPECT_EQ(odd.error->message, "unknown command 't\\xC3\\xA4p'");
}

TEST(ScenarioParser, StopsAtTheFirstBadLineAndNamesIt) {
    const char* text = "# setup\n"
                       "\n"
                       "tap 1 2\n"
                       "   # still a comment\n"
                       "frames x\n"
                       "bogus\n";
    ParseResult result = parseScenario(text);
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.commands.empty());
    EXPECT_EQ(result.error->line, 5);
    EXPECT_EQ(result.error->message, "frames: bad number 'x'");
    // describe puts the file name and line in front, since the message itself holds neither.
    EXPECT_EQ(result.error->describe("level.txt"), "level.txt:5: frames: bad number 'x'");
}

class ScenarioFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so the tests of this fixture do not share a
        // directory.
        m_dir = std::filesystem::temp_directory_path() /
                ("scenario_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    // Removes the directory with whatever the test wrote into it.
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
};

TEST_F(ScenarioFile, LoadsAFile) {
    std::string path = (m_dir / "play.txt").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(path) << "wait 1\nkey back\n";
    ParseResult result = loadScenarioFile(path);
    ASSERT_TRUE(result.ok()) << result.error->message;
    ASSERT_EQ(result.commands.size(), 2u);
    EXPECT_EQ(result.commands[1], (Command{2, "key back", KeyBack{}}));
}

TEST_F(ScenarioFile, ReportsAFileThatCannotBeRead) {
    struct Case {
        std::string path;
        std::string fragment;
    };
    // The first path lies in the fresh directory and is never created; the second is that
    // directory itself, which exists but holds no text to read.
    const Case cases[] = {
        {(m_dir / "missing.txt").string(), "No such file or directory"},
        {m_dir.string(), "it is a directory"},
    };
    for (const auto& c : cases) {
        ParseResult result = loadScenarioFile(c.path);
        ASSERT_FALSE(result.ok()) << c.path;
        EXPECT_EQ(result.error->line, 0);
        EXPECT_NE(result.error->message.find("cannot read scenario '" + c.path + "'"), std::string::npos)
            << result.error->message;
        EXPECT_NE(result.error->message.find(c.fragment), std::string::npos) << result.error->message;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: describe must leave out the line number when it is 0.
        EXPECT_EQ(result.error->describe(c.path).rfind(c.path + ": cannot read", 0), 0u);
    }
}

} // namespace
