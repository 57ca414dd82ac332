#include "engine/backend/sdl/desktop_host.h"

#include "engine/base/event_log.h"
#include "engine/core/scheduler.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace stage {
namespace {

constexpr char kAlertClass[] = "org/quillmere/app/NativeAlert";
constexpr char kAlertSignature[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
                                   "String;Ljava/lang/String;)Ljava/lang/String;";

std::vector<HostArgument> alert(std::string cancel, std::string confirm, std::string other) {
    return {std::string("Alert"), std::string("Are you sure you want exit?"), std::move(cancel),
            std::move(confirm), std::move(other)};
}

// A desktop whose boxes answer with `choice` and whose browser only remembers.
class DesktopHostTest : public ::testing::Test {
protected:
    DesktopHost::System system() {
        return {[this](const std::string& title, const std::string& message,
                       const std::vector<MessageBoxButton>& buttons) -> std::optional<int> {
                    std::string shown = title + "|" + message;
                    for (const MessageBoxButton& b : buttons)
                        shown += "|" + std::to_string(b.id) + " " + b.text + (b.isDefault ? " default" : "") +
                                 (b.isCancel ? " cancel" : "");
                    boxes.push_back(shown);
                    return choice;
                },
                [this](const std::string& url) { urls.push_back(url); }};
    }

    void tick() { Scheduler::shared().tick(1.0f / 60.0f); }

    EventLog log;
    std::optional<int> choice = DesktopHost::kPositiveButton;
    std::vector<std::string> boxes;
    std::vector<std::string> urls;
    std::vector<std::string> answers;
    DesktopHost host{
        [this](const std::string& id, int button) { answers.push_back(id + " " + std::to_string(button)); },
        system(), &log};
};

TEST_F(DesktopHostTest, AlertIsARealBoxAnsweredWithTheNextTick) {
    auto id = host.callStaticString(kAlertClass, "showNativeAlert", kAlertSignature, alert("NO", "YES", ""));
    ASSERT_EQ(id, "1");
    EXPECT_EQ(boxes,
              std::vector<std::string>{"Alert|Are you sure you want exit?|-2 NO cancel|-1 YES default"});
    EXPECT_TRUE(log.find("alert", {"Alert", "Are you sure you want exit?", "NO,YES", "1"}));
    // The caller files the alert under its id first; the answer comes later, on the game thread.
    EXPECT_TRUE(answers.empty());
    tick();
    EXPECT_EQ(answers, std::vector<std::string>{"1 -1"});
    tick();
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(DesktopHostTest, EachCaptionIsAButtonWithItsCode) {
    struct Case {
        int pressed;
        const char* answer;
    };
    for (const Case& c :
         {Case{DesktopHost::kNegativeButton, "-2"}, Case{DesktopHost::kNeutralButton, "-3"}}) {
        choice = c.pressed;
        boxes.clear();
        answers.clear();
        auto id = host.callStaticString(kAlertClass, "showNativeAlert", kAlertSignature,
                                        alert("NO", "YES", "LATER"));
        ASSERT_TRUE(id);
        EXPECT_EQ(boxes, std::vector<std::string>{
                             "Alert|Are you sure you want exit?|-2 NO cancel|-1 YES default|-3 LATER"});
        tick();
        EXPECT_EQ(answers, std::vector<std::string>{*id + " " + c.answer});
    }
}

TEST_F(DesktopHostTest, TwoAlertsBeforeATickAreBothAnsweredInOrder) {
    choice = DesktopHost::kNegativeButton;
    host.callStaticString(kAlertClass, "showNativeAlert", kAlertSignature, alert("NO", "YES", ""));
    choice = DesktopHost::kPositiveButton;
    host.callStaticString(kAlertClass, "showNativeAlert", kAlertSignature, alert("NO", "YES", ""));
    tick();
    EXPECT_EQ(answers, (std::vector<std::string>{"1 -2", "2 -1"}));
}

TEST_F(DesktopHostTest, NoBoxMeansNoAnswer) {
    choice = std::nullopt;
    auto id = host.callStaticString(kAlertClass, "showNativeAlert", kAlertSignature, alert("NO", "YES", ""));
    EXPECT_EQ(id, "1");
    tick();
    EXPECT_TRUE(answers.empty());
}

TEST_F(DesktopHostTest, AdsAndVibrationAreOnlyLogged) {
    EXPECT_TRUE(host.callStaticVoid("org/quillmere/app/QuillmereActivity", "displayInterstitial", "()V", {}));
    EXPECT_TRUE(host.callStaticVoid("org/quillmere/app/QuillmereActivity", "ShowRewardedVideo", "()V", {}));
    EXPECT_TRUE(host.callStaticVoid("org/quillmere/stage/StageHelper", "vibrate", "(I)V", {60}));
    EXPECT_TRUE(log.find("host", {"displayInterstitial", "()V"}));
    EXPECT_TRUE(log.find("host", {"ShowRewardedVideo", "()V"}));
    EXPECT_TRUE(log.find("vibrate", {"60"}));
    EXPECT_FALSE(host.callStaticVoid("org/quillmere/app/QuillmereActivity", "showAd", "(", {}));
    tick();
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(answers.empty());
}

TEST_F(DesktopHostTest, MessageBoxAndLinksGoToTheDesktop) {
    host.show("", "Video Ads not available!");
    EXPECT_EQ(boxes, std::vector<std::string>{"|Video Ads not available!|0 OK default cancel"});
    EXPECT_TRUE(log.find("message-box", {"", "Video Ads not available!"}));
    host.openUrl("https://example.org/privacy");
    EXPECT_EQ(urls, std::vector<std::string>{"https://example.org/privacy"});
    EXPECT_TRUE(log.find("url", {"https://example.org/privacy"}));
    tick();
    EXPECT_TRUE(answers.empty());
}

TEST(DesktopHost, InstallsItselfAndLeavesCleanly) {
    std::vector<std::string> answers;
    {
        DesktopHost host([&](const std::string& id, int) { answers.push_back(id); },
                         {[](const std::string&, const std::string&, const std::vector<MessageBoxButton>&) {
                              return std::optional<int>(DesktopHost::kPositiveButton);
                          },
                          [](const std::string&) {}});
        host.install();
        EXPECT_EQ(&HostCalls::shared(), &host);
        EXPECT_EQ(&MessageBox::shared(), &host);
        EXPECT_EQ(&UrlOpener::shared(), &host);
        HostCalls::shared().callStaticString(kAlertClass, "showNativeAlert", kAlertSignature,
                                             alert("NO", "YES", ""));
    }
    // Gone before its answer was due: nothing arrives, and the shared pieces are the built-in ones again.
    Scheduler::shared().tick(1.0f / 60.0f);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(dynamic_cast<DesktopHost*>(&HostCalls::shared()), nullptr);
    EXPECT_EQ(dynamic_cast<DesktopHost*>(&MessageBox::shared()), nullptr);
    EXPECT_EQ(dynamic_cast<DesktopHost*>(&UrlOpener::shared()), nullptr);
    EventLog::shared().reset();
}

} // namespace
} // namespace stage
