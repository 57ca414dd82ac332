/*
 * Checks that prompts and vibrations turn into log events with the expected JSON. A prompter
 * writes to the log it is given and numbers its prompts from 1, whereas the vibrator writes to the
 * shared log.
 */
#include "engine/platform/recording_prompter.h"

#include "engine/base/event_log.h"
#include "engine/platform/vibrator.h"

#include <gtest/gtest.h>

namespace {

using stage::EventLog;
using stage::RecordingPrompter;

TEST(RecordingPrompter, PromptsGetFreshIdsAndAnAlertEventWithTheirButtons) {
    EventLog log;
    RecordingPrompter prompter(&log);
    EXPECT_TRUE(prompter.lastPromptId().empty());
    EXPECT_EQ(prompter.ask({"Exit", "Do you want to exit?", "No", "Yes", ""}), "1");
    // Empty captions are no buttons, wherever they stand.
    EXPECT_EQ(prompter.ask({"Alert", "", "", "OK", "Later"}), "2");
    EXPECT_EQ(prompter.lastPromptId(), "2");
    ASSERT_EQ(log.events().size(), 2u);
    EXPECT_EQ(
        log.events()[0].toJson(),
        R"({"t":0,"kind":"alert","title":"Exit","message":"Do you want to exit?","buttons":["No","Yes"],"id":"1"})");
    EXPECT_EQ(log.events()[1].toJson(),
              R"({"t":0,"kind":"alert","title":"Alert","message":"","buttons":["OK","Later"],"id":"2"})");
}

TEST(LoggedVibrator, AVibrationIsAVibrateEventAndACancelLeavesNoTrace) {
    // The shared log outlives a test, so it is emptied first to make the count of one hold, and
    // again at the end to leave nothing for later tests.
    EventLog::shared().reset();
    stage::Vibrator& vibrator = stage::Vibrator::shared();
    vibrator.vibrate(60);
    vibrator.cancel();
    ASSERT_EQ(EventLog::shared().events().size(), 1u);
    EXPECT_EQ(EventLog::shared().events()[0].toJson(), R"({"t":0,"kind":"vibrate","ms":60})");
    EventLog::shared().reset();
}

} // namespace
