/*
 * Captures what log sends to a sink as pairs of tag and text in a vector, and compares them. The
 * sink and the stderr switch outlast a single test, so both are set before each one and put back
 * after it.
 */
#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace stage {
namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        setLogSink([this](std::string_view tag, std::string_view text) { lines.emplace_back(tag, text); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it must go before the fixture's vector
        // does.
        setLogSink({});
        setLogToStderr(true);
    }
    std::vector<std::pair<std::string, std::string>> lines;
};

TEST_F(LogTest, SinkGetsTagAndFormattedText) {
    log("main", "Vec2(%3.0f,%3.0f)", 12.4, 300.0);
    log("game", "videoaddone %d", 3);
    log("game", "touch cancelled");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (std::pair<std::string, std::string>{"main", "Vec2( 12,300)"}));
    EXPECT_EQ(lines[1].second, "videoaddone 3");
    EXPECT_EQ(lines[2].second, "touch cancelled");
}

TEST_F(LogTest, LongLinesAreKeptWhole) {
    std::string longText(5000, 'x');
    log("t", "%s!", longText.c_str());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].second, longText + "!");
}

TEST_F(LogTest, SinkThatLogsDoesNotFeedItself) {
    setLogSink([this](std::string_view tag, std::string_view text) {
        lines.emplace_back(tag, text);
        // Were this line handed back to the sink, the sink would call itself without end.
        log("sink", "recorded");
    });
    log("main", "once");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].second, "once");
}

TEST_F(LogTest, StderrGetsTheTaggedLine) {
    // SetUp turned stderr off, so it has to be on again here.
    setLogToStderr(true);
    testing::internal::CaptureStderr();
    log("main", "hello %s", "there");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[main] hello there\n");
}

} // namespace
} // namespace stage
