/*
 * Checks how vibration and alert calls travel from the game through the bridge to the shared host,
 * and when the engine's prompter and vibrator act them out as well. Each test installs its own
 * host: one that records calls, one with methods removed, or one that claims to be a real Java
 * host. The fixture puts a single probe in place of both services, so a test can compare what the
 * host was told with what the services were asked. Answers travel the other way, from a prompt id
 * back to the alert's callback.
 */
#include "app/host_bridge.h"

#include "app/CommonClass.h"
#include "app/NativeAlert.h"
#include "app/game_state.h"

#include "engine/base/event_log.h"
#include "engine/platform/host_calls.h"
#include "engine/platform/prompt.h"
#include "engine/platform/recording_host.h"
#include "engine/platform/recording_prompter.h"
#include "engine/platform/vibrator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using stage::EventLog;
using stage::HostArgument;
using stage::PromptAnswer;

// What the bridge asked of the engine's services.
class ServiceProbe : public stage::Prompter, public stage::Vibrator {
public:
    // Ids count up from p1 with each prompt, so the latest one is always "p" plus the size of
    // asked. The caption order is negative, positive, other; the message is not kept.
    std::string ask(const stage::PromptRequest& request) override {
        asked.push_back(request.title + "|" + request.negativeCaption + "|" + request.positiveCaption + "|" +
                        request.otherCaption);
        return "p" + std::to_string(asked.size());
    }
    void vibrate(int milliseconds) override { felt.push_back(milliseconds); }
    // A cancel is noted as 0 in the same list as the durations, which keeps the order of the two:
    // vibrating for 60 and then cancelling reads {60, 0}.
    void cancel() override { felt.push_back(0); }

    std::vector<std::string> asked;
    std::vector<int> felt;
};

// A host that stands for a Java VM: it takes every call and gives its own ids.
class RealHost : public stage::HostCalls {
public:
    bool callStaticVoid(std::string_view, std::string_view method, std::string_view,
                        const std::vector<HostArgument>&) override {
        methods.emplace_back(method);
        // True tells the bridge that the host took the call.
        return true;
    }
    std::optional<std::string> callStaticString(std::string_view, std::string_view method, std::string_view,
                                                const std::vector<HostArgument>&) override {
        methods.emplace_back(method);
        return std::string("java-7");
    }
    // This answer is what keeps the bridge from also using the prompter and vibrator, since the
    // Java side shows the alert and vibrates by itself.
    bool reachesRealHost() const override { return true; }

    std::vector<std::string> methods;
};

class HostBridgeTest : public ::testing::Test {
protected:
    // Alerts, game globals and the event log are shared by the whole process, so they are cleared
    // before each test; otherwise an alert left waiting or an old isPopupTap would carry over.
    void SetUp() override {
        EventLog::shared().reset();
        resetGameState();
        NativeAlert::forgetAlerts();
        stage::Prompter::setShared(&m_services);
        stage::Vibrator::setShared(&m_services);
    }
    // The hosts are locals of the test bodies and the probe is a member of the fixture, so the
    // shared pointers must be cleared before the next test runs. Null gives the prompter and
    // vibrator back to the engine's own.
    void TearDown() override {
        stage::HostCalls::setShared(nullptr);
        stage::Prompter::setShared(nullptr);
        stage::Vibrator::setShared(nullptr);
        NativeAlert::forgetAlerts();
        EventLog::shared().reset();
    }

    ServiceProbe m_services;
};

TEST_F(HostBridgeTest, OffAJavaHostTheCallIsRecordedAndTheServicesActItOut) {
    stage::RecordingHost recorder;
    stage::HostCalls::setShared(&recorder);
    CommonClass::Vibrate(60);
    CommonClass::CancelVibrate();
    auto id = host_bridge::showAlert("Alert", "Sure?", "NO", "YES", "LATER");
    // The id comes from the prompter, not from the recording host, and is what a later answer must
    // name.
    EXPECT_EQ(id, "p1");
    EXPECT_EQ(m_services.felt, (std::vector<int>{60, 0}));
    // The cancel caption is the negative button, the return caption the positive one.
    EXPECT_EQ(m_services.asked, std::vector<std::string>{"Alert|NO|YES|LATER"});
    ASSERT_EQ(recorder.calls().size(), 3u);
    EXPECT_EQ(recorder.calls()[0].method, "vibrate");
    EXPECT_EQ(recorder.calls()[1].method, "cancelVibrate");
    EXPECT_EQ(recorder.calls()[2].method, "showNativeAlert");
}

TEST_F(HostBridgeTest, AMethodTheHostLacksIsActedOutNowhere) {
    stage::RecordingHost recorder;
    // With its method removed the host does not take the call, and the bridge then asks no service
    // either: the alert gets no id, and nothing is felt or asked.
    recorder.removeMethod("vibrate");
    recorder.removeMethod("showNativeAlert");
    stage::HostCalls::setShared(&recorder);
    CommonClass::Vibrate(60);
    EXPECT_EQ(host_bridge::showAlert("Alert", "Sure?", "NO", "YES", ""), std::nullopt);
    EXPECT_TRUE(m_services.felt.empty());
    EXPECT_TRUE(m_services.asked.empty());
}

TEST_F(HostBridgeTest, AJavaHostDoesItAllItself) {
    RealHost java;
    stage::HostCalls::setShared(&java);
    CommonClass::Vibrate(60);
    // The host's own id comes back unchanged, where the probe would have given p1.
    EXPECT_EQ(host_bridge::showAlert("Alert", "Sure?", "NO", "YES", ""), "java-7");
    EXPECT_EQ(java.methods, (std::vector<std::string>{"vibrate", "showNativeAlert"}));
    EXPECT_TRUE(m_services.felt.empty());
    EXPECT_TRUE(m_services.asked.empty());
}

TEST_F(HostBridgeTest, APromptsAnswerReachesTheAlertAsTheHostsButtonCode) {
    struct Case {
        PromptAnswer answer;
        NativeAlert::ButtonType button;
        bool popupTapAfter;
    };
    // isPopupTap starts false; the other answer leaves it where the one before put it.
    const Case cases[] = {{PromptAnswer::Positive, NativeAlert::ButtonTypePositive, true},
                          {PromptAnswer::Other, NativeAlert::ButtonTypeOther, true},
                          {PromptAnswer::Negative, NativeAlert::ButtonTypeNegative, false},
                          {PromptAnswer::Other, NativeAlert::ButtonTypeOther, false}};
    stage::RecordingHost recorder;
    stage::HostCalls::setShared(&recorder);
    for (const Case& c : cases) {
        std::vector<NativeAlert::ButtonType> heard;
        // The callback keeps every button it hears, so the comparison below fails on a missing
        // answer as well as on a repeated one.
        NativeAlert::showWithCallback("Alert", "Sure?", "NO", "YES", "", 3,
                                      [&](int, NativeAlert::ButtonType b) { heard.push_back(b); });
        // Each pass shows one more prompt, so the four answers go to p1, p2, p3 and p4, each to
        // the alert just shown.
        host_bridge::promptAnswered("p" + std::to_string(m_services.asked.size()), c.answer);
        EXPECT_EQ(heard, std::vector<NativeAlert::ButtonType>{c.button});
        // Positive sets the flag and Negative clears it. Other is tried after each of them, so the
        // flag is seen to stay true the first time and false the second.
        EXPECT_EQ(isPopupTap, c.popupTapAfter);
        // An answered alert is no longer waiting, so nothing builds up from pass to pass.
        EXPECT_EQ(NativeAlert::waitingAlerts(), 0u);
    }
}

TEST_F(HostBridgeTest, TheRecordedRunLogsAsTheHostOnceDid) {
    // The engine's own prompter and vibrator, as in every headless run.
    stage::Prompter::setShared(nullptr);
    stage::Vibrator::setShared(nullptr);
    stage::RecordingHost recorder;
    stage::HostCalls::setShared(&recorder);
    CommonClass::Vibrate(60);
    host_bridge::showAlert("Alert", "Are you sure you want exit?", "NO", "YES", "");
    std::vector<std::string> lines;
    for (const auto& event : EventLog::shared().events())
        lines.push_back(event.toJson());
    // The order matters: each host call is logged before the service's own event for it. The empty
    // third caption adds no button, and the time stays 0 because no frame is played. The id is
    // "1", without the probe's p, as the engine's prompter gives it.
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            R"({"t":0,"kind":"host","method":"vibrate","signature":"(I)V"})",
            R"({"t":0,"kind":"vibrate","ms":60})",
            R"({"t":0,"kind":"host","method":"showNativeAlert","signature":"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"})",
            R"({"t":0,"kind":"alert","title":"Alert","message":"Are you sure you want exit?","buttons":["NO","YES"],"id":"1"})"}));
}

} // namespace
