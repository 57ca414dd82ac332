#include "engine/platform/url_opener.h"

#include "engine/base/event_log.h"

namespace stage {

namespace {

class LoggedUrlOpener : public UrlOpener {
public:
    void openUrl(std::string_view url) override { EventLog::shared().record("url", {{"url", url}}); }
};

UrlOpener* g_shared = nullptr;

} // namespace

UrlOpener& UrlOpener::shared() {
    if (g_shared)
        return *g_shared;
    static LoggedUrlOpener builtIn;
    return builtIn;
}

void UrlOpener::setShared(UrlOpener* opener) {
    g_shared = opener;
}

} // namespace stage
