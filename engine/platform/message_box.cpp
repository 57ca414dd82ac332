#include "engine/platform/message_box.h"

#include "engine/base/event_log.h"

namespace stage {

namespace {

class LoggedMessageBox : public MessageBox {
public:
    void show(std::string_view title, std::string_view message) override {
        EventLog::shared().record("message-box", {{"title", title}, {"message", message}});
    }
};

MessageBox* g_shared = nullptr;

} // namespace

MessageBox& MessageBox::shared() {
    if (g_shared)
        return *g_shared;
    static LoggedMessageBox builtIn;
    return builtIn;
}

void MessageBox::setShared(MessageBox* box) {
    g_shared = box;
}

} // namespace stage
