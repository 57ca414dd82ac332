/*
 * Checks that the built-in message box writes to the shared event log and that an installed box
 * gets the calls instead until null removes it.
 */
#include "engine/platform/message_box.h"

#include "engine/base/event_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using stage::EventLog;
using stage::MessageBox;

class KeptBox : public MessageBox {
public:
    void show(std::string_view title, std::string_view message) override {
        shown.push_back(std::string(title) + "|" + std::string(message));
    }
    std::vector<std::string> shown;
};

TEST(MessageBox, BuiltInBoxLogsAndAnInstalledBoxTakesOver) {
    // The log is shared by the whole process, so entries left by other tests would spoil the
    // counts.
    EventLog::shared().reset();
    MessageBox::shared().show("", "Video Ads not available!");
    ASSERT_EQ(EventLog::shared().count("message-box"), 1u);
    EXPECT_EQ(EventLog::shared().events().back().toJson(),
              R"({"t":0,"kind":"message-box","title":"","message":"Video Ads not available!"})");

    KeptBox box;
    MessageBox::setShared(&box);
    MessageBox::shared().show("Title", "Text");
    MessageBox::setShared(nullptr);
    MessageBox::shared().show("Back", "again");
    EXPECT_EQ(box.shown, std::vector<std::string>{"Title|Text"});
    // Two of the three calls: the middle one went to box.
    EXPECT_EQ(EventLog::shared().count("message-box"), 2u);
    EventLog::shared().reset();
}

} // namespace
