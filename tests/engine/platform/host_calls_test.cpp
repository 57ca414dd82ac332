/*
 * Checks how call signatures are parsed into argument and result kinds, how arguments are matched
 * against them, and how the shared host is swapped.
 */
#include "engine/platform/host_calls.h"

#include "engine/platform/recording_host.h"

#include <gtest/gtest.h>

namespace {

using stage::HostSignature;
using stage::RecordingHost;
using Kind = HostSignature::Kind;

// Five String arguments and a String result.
constexpr char kAlertSignature[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
                                   "String;Ljava/lang/String;)Ljava/lang/String;";

TEST(HostSignature, ReadsTheKindsHostCallsUse) {
    auto none = HostSignature::parse("()V");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->arguments.empty());
    EXPECT_EQ(none->result, Kind::Void);

    auto alert = HostSignature::parse(kAlertSignature);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->arguments, std::vector<Kind>(5, Kind::String));
    EXPECT_EQ(alert->result, Kind::String);

    auto mixed = HostSignature::parse("(ILjava/lang/String;I)V");
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->arguments, (std::vector<Kind>{Kind::Int, Kind::String, Kind::Int}));

    // Refused are, among others, an unsupported kind such as J, an Int result, text after the
    // result, and a class name without its closing semicolon.
    for (const char* bad :
         {"", "V", "()", "(I", "(J)V", "(Ljava/lang/Object;)V", "()I", "(I)VV", "(Ljava/lang/String)V"})
        EXPECT_FALSE(HostSignature::parse(bad)) << bad;
}

TEST(HostSignature, AcceptsOnlyMatchingArguments) {
    auto sig = HostSignature::parse("(ILjava/lang/String;)V");
    ASSERT_TRUE(sig);
    EXPECT_TRUE(sig->accepts({60, std::string("x")}));
    // Kinds are compared by position, and the count must match too.
    EXPECT_FALSE(sig->accepts({std::string("x"), 60}));
    EXPECT_FALSE(sig->accepts({60}));
}

TEST(HostCalls, SharedHostCanBeReplaced) {
    RecordingHost mine;
    stage::HostCalls::setShared(&mine);
    EXPECT_EQ(&stage::HostCalls::shared(), &mine);
    // Removed before mine goes out of scope, so the shared host is not left pointing at a dead
    // object.
    stage::HostCalls::setShared(nullptr);
    EXPECT_NE(&stage::HostCalls::shared(), &mine);
    EXPECT_NE(dynamic_cast<RecordingHost*>(&stage::HostCalls::shared()), nullptr);
}

} // namespace
