/*
 * Turns each request into a `url` event in the shared log.
 */
#include "engine/platform/url_opener.h"

#include "engine/base/event_log.h"

namespace stage {

void LoggedUrlOpener::openUrl(std::string_view url) {
    EventLog::shared().record("url", {{"url", url}});
}

} // namespace stage
