/*
 * Checks that URLs are logged as events while no opener is installed, and go to an installed
 * opener in place of the log until setShared(nullptr) brings the logging one back.
 */
#include "engine/platform/url_opener.h"

#include "engine/base/event_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using stage::EventLog;
using stage::UrlOpener;

class KeptOpener : public UrlOpener {
public:
    void openUrl(std::string_view url) override { opened.emplace_back(url); }
    std::vector<std::string> opened;
};

TEST(UrlOpener, BuiltInOpenerLogsAndAnInstalledOpenerTakesOver) {
    EventLog::shared().reset();
    UrlOpener::shared().openUrl("https://example.org/privacy");
    ASSERT_EQ(EventLog::shared().count("url"), 1u);
    EXPECT_EQ(EventLog::shared().events().back().toJson(),
              R"({"t":0,"kind":"url","url":"https://example.org/privacy"})");

    KeptOpener opener;
    UrlOpener::setShared(&opener);
    UrlOpener::shared().openUrl("https://example.org/store");
    // opener lives on this stack frame, so the shared pointer must let go of it before the test
    // returns.
    UrlOpener::setShared(nullptr);
    UrlOpener::shared().openUrl("https://example.org/again");
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.org/store"});
    // The first and third URLs were logged; the store one reached opener alone.
    EXPECT_EQ(EventLog::shared().count("url"), 2u);
    EventLog::shared().reset();
}

} // namespace
