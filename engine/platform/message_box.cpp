/*
 * Records title and message in the shared event log without waiting for a button.
 */
#include "engine/platform/message_box.h"

#include "engine/base/event_log.h"

namespace stage {

void LoggedMessageBox::show(std::string_view title, std::string_view message) {
    EventLog::shared().record("message-box", {{"title", title}, {"message", message}});
}

} // namespace stage
