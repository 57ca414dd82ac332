/*
 * Makes static calls on a RecordingHost and checks both places where they show up: the EventLog
 * passed to it and its own calls() list. An accepted call adds one entry to each, in call order,
 * while a refused call returns false and adds to neither. The event shows the method and
 * signature; class path and arguments are read back from calls().
 */
#include "engine/platform/recording_host.h"

#include "engine/base/event_log.h"

#include <gtest/gtest.h>

namespace {

using stage::EventLog;
using stage::HostArgument;
using stage::RecordingHost;

constexpr char kActivity[] = "org/quillmere/HostActivity";
constexpr char kAskSignature[] = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";

TEST(RecordingHost, EveryCallBecomesAHostEventAndNothingMore) {
    EventLog log;
    RecordingHost host(&log);
    EXPECT_FALSE(host.reachesRealHost());
    EXPECT_TRUE(host.callStaticVoid(kActivity, "displayInterstitial", "()V", {}));
    EXPECT_TRUE(host.callStaticVoid("org/quillmere/Helper", "buzz", "(I)V", {60}));
    // A String method gives empty text, whatever its name and arguments.
    EXPECT_EQ(host.callStaticString("org/quillmere/Dialogs", "ask", kAskSignature,
                                    {std::string("Exit"), std::string("Sure?")}),
              "");
    ASSERT_EQ(log.events().size(), 3u);
    EXPECT_EQ(log.events()[0].toJson(),
              R"({"t":0,"kind":"host","method":"displayInterstitial","signature":"()V"})");
    EXPECT_EQ(log.events()[1].toJson(), R"({"t":0,"kind":"host","method":"buzz","signature":"(I)V"})");
    EXPECT_EQ(
        log.events()[2].toJson(),
        R"({"t":0,"kind":"host","method":"ask","signature":"(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"})");
    ASSERT_EQ(host.calls().size(), 3u);
    EXPECT_EQ(host.calls()[1].classPath, "org/quillmere/Helper");
    EXPECT_EQ(host.calls()[1].arguments, std::vector<HostArgument>{60});
}

TEST(RecordingHost, MissingMethodsAndBadCallsDoNothing) {
    EventLog log;
    RecordingHost host(&log);
    // The call below has a fitting signature, so only the removal can make it fail.
    host.removeMethod("showAd");
    EXPECT_FALSE(host.callStaticVoid(kActivity, "showAd", "()V", {}));
    // The signature must fit the call and its arguments.
    EXPECT_FALSE(host.callStaticVoid(kActivity, "buzz", "(I)V", {std::string("60")}));
    EXPECT_FALSE(host.callStaticVoid(kActivity, "ExitPopup", "()Ljava/lang/String;", {}));
    EXPECT_FALSE(host.callStaticString(kActivity, "ask", "()V", {}));
    // An unclosed parameter list is refused even with no arguments to match against it.
    EXPECT_FALSE(host.callStaticVoid(kActivity, "hideAd", "(", {}));
    EXPECT_TRUE(log.events().empty());
    EXPECT_TRUE(host.calls().empty());
    // The same name succeeds with a well-formed signature, so the refusal above came from the
    // signature alone.
    EXPECT_TRUE(host.callStaticVoid(kActivity, "hideAd", "()V", {}));
}

} // namespace
