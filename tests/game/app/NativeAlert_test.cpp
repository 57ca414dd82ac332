#include "app/NativeAlert.h"

#include "app/game_state.h"

#include "engine/base/event_log.h"
#include "engine/platform/host_calls.h"
#include "engine/platform/recording_host.h"
#include "engine/platform/recording_prompter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using stage::EventLog;
using stage::HostArgument;

// In JNI notation: five strings in, one string out. The parameters are title, message and three
// button labels, and the result is the alert's id.
constexpr char kShowSignature[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
                                  "String;Ljava/lang/String;)Ljava/lang/String;";

// One callback as received. The defaulted comparison lets whole vectors be matched, which checks
// the number and order of callbacks as well as their content.
struct Answer {
    int tag;
    NativeAlert::ButtonType button;
    bool operator==(const Answer&) const = default;
};

class NativeAlertTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventLog::shared().reset();
        resetGameState();
        NativeAlert::forgetAlerts();
        // From here alerts go to members of this fixture, so calls can be inspected and no real
        // dialog is needed.
        stage::HostCalls::setShared(&m_host);
        stage::Prompter::setShared(&m_prompter);
    }

    void TearDown() override {
        // The shared pointers refer to members of the fixture and must be cleared before those are
        // destroyed.
        stage::HostCalls::setShared(nullptr);
        stage::Prompter::setShared(nullptr);
        // Waiting callbacks hold the fixture's this pointer, so none may remain once the test
        // object is gone.
        NativeAlert::forgetAlerts();
        EventLog::shared().reset();
    }

    // The title screen's exit prompt; returns the id the host gave it.
    std::string prompt(int tag) {
        NativeAlert::showWithCallback("Alert", "Are you sure you want exit?", "NO", "YES", "", tag,
                                      [this](int t, NativeAlert::ButtonType b) {
                                          m_answers.push_back({t, b});
                                      });
        // The dismissal has to quote this id, and the test reads it from the recording prompter.
        // After a failed lookup the value means nothing, and that test ignores it.
        return m_prompter.lastPromptId();
    }

    stage::RecordingHost m_host;
    stage::RecordingPrompter m_prompter;
    std::vector<Answer> m_answers;
};

TEST_F(NativeAlertTest, ShowsThroughTheNativeAlertClass) {
    prompt(0);
    ASSERT_EQ(m_host.calls().size(), 1u);
    const auto& call = m_host.calls()[0];
    EXPECT_EQ(call.classPath, NativeAlertClassName);
    EXPECT_EQ(call.method, "showNativeAlert");
    EXPECT_EQ(call.signature, kShowSignature);
    // The unused third button is still passed, as an empty string, because the signature has a
    // fixed five parameters.
    EXPECT_EQ(call.arguments,
              (std::vector<HostArgument>{std::string("Alert"), std::string("Are you sure you want exit?"),
                                         std::string("NO"), std::string("YES"), std::string()}));
    // The log entry joins only the labels in use: "NO" and "YES" give "NO,YES", with nothing for
    // the empty third.
    EXPECT_TRUE(EventLog::shared().find("alert", {"Alert", "Are you sure you want exit?", "NO,YES"}));

    NativeAlert::show("Note", "Saved.", "OK");
    ASSERT_EQ(m_host.calls().size(), 2u);
    EXPECT_EQ(m_host.calls()[1].arguments,
              (std::vector<HostArgument>{std::string("Note"), std::string("Saved."), std::string("OK"),
                                         std::string(), std::string()}));
    // Nothing waits for a dialog without a callback, so its answer goes nowhere.
    EXPECT_EQ(NativeAlert::waitingAlerts(), 1u);
    // Code -1 sets isPopupTap for a waiting alert, so the flag staying false shows that this id
    // was not waiting. The one alert still counted is the prompt from the start of the test.
    NativeAlert::alertDidDismiss(m_prompter.lastPromptId(), -1);
    EXPECT_FALSE(isPopupTap);
}

TEST_F(NativeAlertTest, TwoPromptsWaitAndEachAnswerCallsBackOnce) {
    std::string first = prompt(0);
    std::string second = prompt(5);
    ASSERT_NE(first, second);
    EXPECT_EQ(NativeAlert::waitingAlerts(), 2u);

    // The later prompt is answered first, to show that answers are matched by id and not by age.
    // The repeated call finds its entry gone and must not call back again.
    NativeAlert::alertDidDismiss(second, -1);
    NativeAlert::alertDidDismiss(second, -1);
    EXPECT_EQ(m_answers, (std::vector<Answer>{{5, NativeAlert::ButtonTypePositive}}));
    EXPECT_EQ(NativeAlert::waitingAlerts(), 1u);

    NativeAlert::alertDidDismiss(first, -2);
    EXPECT_EQ(m_answers, (std::vector<Answer>{{5, NativeAlert::ButtonTypePositive},
                                              {0, NativeAlert::ButtonTypeNegative}}));
    EXPECT_EQ(NativeAlert::waitingAlerts(), 0u);
}

// Code -1 is positive and sets isPopupTap, -2 is negative and clears it, and the other codes tried
// (-3, 0, 1) count as "other" and leave the flag alone. Each button type is tried with the flag
// both set and clear, which tells "leaves alone" apart from "sets" or "clears".
TEST_F(NativeAlertTest, HostButtonCodesMapToButtonTypes) {
    struct Case {
        int code;
        bool tapBefore;
        NativeAlert::ButtonType button;
        bool tapAfter;
    };
    const Case cases[] = {
        {-1, false, NativeAlert::ButtonTypePositive, true},
        {-1, true, NativeAlert::ButtonTypePositive, true},
        {-2, true, NativeAlert::ButtonTypeNegative, false},
        {-2, false, NativeAlert::ButtonTypeNegative, false},
        {-3, true, NativeAlert::ButtonTypeOther, true},
        {-3, false, NativeAlert::ButtonTypeOther, false},
        {0, true, NativeAlert::ButtonTypeOther, true},
        {1, false, NativeAlert::ButtonTypeOther, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << ", isPopupTap was " << c.tapBefore);
        m_answers.clear();
        isPopupTap = c.tapBefore;
        // The argument is evaluated first, so a fresh prompt is waiting by the time its dismissal
        // runs.
        NativeAlert::alertDidDismiss(prompt(9), c.code);
        EXPECT_EQ(m_answers, (std::vector<Answer>{{9, c.button}}));
        EXPECT_EQ(isPopupTap, c.tapAfter);
    }
}

TEST_F(NativeAlertTest, NegativeAfterPositiveSetsPopupTapBack) {
    NativeAlert::alertDidDismiss(prompt(0), -1);
    EXPECT_TRUE(isPopupTap);
    NativeAlert::alertDidDismiss(prompt(0), -2);
    EXPECT_FALSE(isPopupTap);
}

TEST_F(NativeAlertTest, UnknownIdsAreIgnored) {
    std::string id = prompt(0);
    // Set beforehand so that a wrongly accepted -2 would show by clearing it.
    isPopupTap = true;
    NativeAlert::alertDidDismiss("", -2);
    // A longer id that starts with the real one: if the id were "1", this would be "10". Only a
    // full match may count.
    NativeAlert::alertDidDismiss(id + "0", -2);
    EXPECT_TRUE(m_answers.empty());
    EXPECT_TRUE(isPopupTap);
    EXPECT_EQ(NativeAlert::waitingAlerts(), 1u);
}

TEST_F(NativeAlertTest, FailedLookupMakesNoEntryAndNeverCallsBack) {
    // With the method gone the host call yields no id, so there is nothing to store the callback
    // under.
    m_host.removeMethod("showNativeAlert");
    prompt(0);
    EXPECT_EQ(NativeAlert::waitingAlerts(), 0u);
    EXPECT_TRUE(m_host.calls().empty());
    // Whatever the host reports later, there is nothing to call.
    NativeAlert::alertDidDismiss("1", -1);
    EXPECT_TRUE(m_answers.empty());
    EXPECT_FALSE(isPopupTap);
}

// An id that is already waiting takes the new callback and drops the old one, so the count stays
// at one and only tag 2 is answered.
TEST_F(NativeAlertTest, SameIdReplacesTheWaitingCallback) {
    class SameIdHost : public stage::HostCalls {
    public:
        bool callStaticVoid(std::string_view, std::string_view, std::string_view,
                            const std::vector<HostArgument>&) override {
            return true;
        }
        // Every alert gets the same id, which the recording host would not give.
        std::optional<std::string> callStaticString(std::string_view, std::string_view, std::string_view,
                                                    const std::vector<HostArgument>&) override {
            return std::string("only");
        }
        bool reachesRealHost() const override { return true; }
    } sameId;
    stage::HostCalls::setShared(&sameId);
    prompt(1);
    prompt(2);
    EXPECT_EQ(NativeAlert::waitingAlerts(), 1u);
    NativeAlert::alertDidDismiss("only", -2);
    EXPECT_EQ(m_answers, (std::vector<Answer>{{2, NativeAlert::ButtonTypeNegative}}));
}

TEST_F(NativeAlertTest, CallbackMayOpenTheNextPrompt) {
    std::string next;
    // The prompt is opened from inside the callback, while the dismissal is still in progress. The
    // first entry must be gone and the new one kept, hence the count of one. This callback records
    // no answer itself, so only tag 1 appears at the end.
    NativeAlert::showWithCallback("Alert", "First?", "NO", "YES", "", 0,
                                  [&](int, NativeAlert::ButtonType) { next = prompt(1); });
    NativeAlert::alertDidDismiss(m_prompter.lastPromptId(), -1);
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(NativeAlert::waitingAlerts(), 1u);
    NativeAlert::alertDidDismiss(next, -2);
    EXPECT_EQ(m_answers, (std::vector<Answer>{{1, NativeAlert::ButtonTypeNegative}}));
}

} // namespace
