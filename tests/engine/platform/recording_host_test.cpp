/*
 * Checks a host that records the calls made to it. A call whose method is there and whose
 * signature fits is kept in calls() and logged as a host event; vibrate and showNativeAlert log a
 * second event with their details. Refused calls leave no trace.
 */
#include "engine/platform/recording_host.h"

#include "engine/base/event_log.h"

#include <gtest/gtest.h>

namespace {

using stage::EventLog;
using stage::HostArgument;
using stage::RecordingHost;

constexpr char kActivity[] = "org/quillmere/HostActivity";
constexpr char kAlertSignature[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
                                   "String;Ljava/lang/String;)Ljava/lang/String;";

TEST(RecordingHost, EveryCallBecomesAHostEvent) {
    EventLog log;
    RecordingHost host(&log);
    EXPECT_TRUE(host.callStaticVoid(kActivity, "displayInterstitial", "()V", {}));
    EXPECT_TRUE(host.callStaticVoid("org/quillmere/Helper", "vibrate", "(I)V", {60}));
    // Three events for two calls: vibrate logs the call itself and then its duration.
    ASSERT_EQ(log.events().size(), 3u);
    EXPECT_EQ(log.events()[0].toJson(),
              R"({"t":0,"kind":"host","method":"displayInterstitial","signature":"()V"})");
    EXPECT_EQ(log.events()[1].toJson(), R"({"t":0,"kind":"host","method":"vibrate","signature":"(I)V"})");
    EXPECT_EQ(log.events()[2].toJson(), R"({"t":0,"kind":"vibrate","ms":60})");
    ASSERT_EQ(host.calls().size(), 2u);
    EXPECT_EQ(host.calls()[1].classPath, "org/quillmere/Helper");
    EXPECT_EQ(host.calls()[1].arguments, std::vector<HostArgument>{60});
}

TEST(RecordingHost, AlertsGetFreshIdsAndAnAlertEvent) {
    EventLog log;
    RecordingHost host(&log);
    std::vector<HostArgument> args = {std::string("Exit"), std::string("Do you want to exit?"),
                                      std::string("Yes"), std::string("No"), std::string()};
    auto first = host.callStaticString("org/quillmere/NativeAlert", "showNativeAlert", kAlertSignature, args);
    auto second =
        host.callStaticString("org/quillmere/NativeAlert", "showNativeAlert", kAlertSignature, args);
    ASSERT_TRUE(first && second);
    // Each alert gets the next id, counted from 1 and returned as text; lastAlertId follows the
    // newest.
    EXPECT_EQ(*first, "1");
    EXPECT_EQ(*second, "2");
    EXPECT_EQ(host.lastAlertId(), "2");
    EXPECT_TRUE(log.find("host", {"showNativeAlert", kAlertSignature}));
    // The id picks the first of two otherwise equal alerts. The search sees the buttons joined as
    // "Yes,No", while the JSON holds them as a list.
    const auto* alert = log.find("alert", {"Exit", "Do you want to exit?", "Yes,No", "1"});
    ASSERT_TRUE(alert);
    EXPECT_EQ(
        alert->toJson(),
        R"({"t":0,"kind":"alert","title":"Exit","message":"Do you want to exit?","buttons":["Yes","No"],"id":"1"})");
}

TEST(RecordingHost, MissingMethodsAndBadCallsDoNothing) {
    EventLog log;
    RecordingHost host(&log);
    host.removeMethod("showAd");
    EXPECT_FALSE(host.callStaticVoid(kActivity, "showAd", "()V", {}));
    // The signature must fit the call and its arguments.
    EXPECT_FALSE(host.callStaticVoid(kActivity, "vibrate", "(I)V", {std::string("60")}));
    // The result kind must match the call: callStaticVoid refuses a String result, and
    // callStaticString a void one.
    EXPECT_FALSE(host.callStaticVoid(kActivity, "ExitPopup", "()Ljava/lang/String;", {}));
    EXPECT_FALSE(host.callStaticString(kActivity, "showNativeAlert", "()V", {}));
    EXPECT_FALSE(host.callStaticVoid(kActivity, "hideAd", "(", {}));
    EXPECT_TRUE(log.events().empty());
    EXPECT_TRUE(host.calls().empty());
    EXPECT_TRUE(host.lastAlertId().empty());
    // With a proper signature hideAd works, so the refusal above came from the broken one, not the
    // name.
    EXPECT_TRUE(host.callStaticVoid(kActivity, "hideAd", "()V", {}));
}

} // namespace
