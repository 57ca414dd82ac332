/*
 * Carries calls between the game and the page's script. A call from the game is recorded first and
 * then passed to a small JavaScript function that acts in the browser. A dialog's answer comes
 * back through the exported C function, waits in m_answers and reaches the answer callback from a
 * scheduler tick. install() has to run before an answer can arrive, because the exported function
 * finds its host only through g_installed.
 */
#include "engine/backend/web/web_host.h"

#include "engine/base/event_log.h"
#include "engine/core/scheduler.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace stage {

namespace {

constexpr char kAnswerTimer[] = "web host answers";

// The page calls a plain C function with no object, so this pointer leads it to the host; null
// means answers are dropped.
WebHost* g_installed = nullptr;

// clang-format off
EM_JS(void, host_vibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});

EM_JS(void, host_open_tab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});

// Empty captions are no buttons; without any button the dialog stays, as on a phone.
EM_JS(void, host_ask, (const char* id, const char* title, const char* message, const char* negative,
                       const char* positive, const char* neutral), {
    Module.showPageDialog(UTF8ToString(id), UTF8ToString(title), UTF8ToString(message),
                          [[UTF8ToString(negative), -2], [UTF8ToString(positive), -1],
                           [UTF8ToString(neutral), -3]]);
});

// The empty id marks a dialog whose answer is not wanted: stage_web_alert_answered ignores an
// empty id.
EM_JS(void, host_show_message, (const char* title, const char* message), {
    Module.showPageDialog("", UTF8ToString(title), UTF8ToString(message), [["OK", 0]]);
});
// clang-format on

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void stage_web_alert_answered(const char* alertId, int button) {
    if (g_installed && alertId && alertId[0] != '\0')
        g_installed->answered(alertId, button);
}

WebHost::WebHost(AlertAnswer answer) : m_answer(std::move(answer)) {}

WebHost::~WebHost() {
    // The scheduled lambda holds this object, so a delivery still waiting must not outlive it.
    Scheduler::shared().unschedule(kAnswerTimer, this);
    if (g_installed == this)
        g_installed = nullptr;
    // Each shared slot is cleared only while it still holds this host, so one installed later
    // stays in place.
    if (&HostCalls::shared() == this)
        HostCalls::setShared(nullptr);
    if (&MessageBox::shared() == this)
        MessageBox::setShared(nullptr);
    if (&UrlOpener::shared() == this)
        UrlOpener::setShared(nullptr);
}

void WebHost::install() {
    g_installed = this;
    HostCalls::setShared(this);
    MessageBox::setShared(this);
    UrlOpener::setShared(this);
}

bool WebHost::callStaticVoid(std::string_view classPath, std::string_view method, std::string_view signature,
                             const std::vector<HostArgument>& arguments) {
    // A call the recorder turns down never reaches the browser, and the caller gets its false.
    if (!m_recorder.callStaticVoid(classPath, method, signature, arguments))
        return false;
    // The argument must hold an int, since std::get throws on another type.
    if (method == "vibrate" && arguments.size() == 1)
        host_vibrate(std::get<int>(arguments[0]));
    return true;
}

std::optional<std::string> WebHost::callStaticString(std::string_view classPath, std::string_view method,
                                                     std::string_view signature,
                                                     const std::vector<HostArgument>& arguments) {
    auto result = m_recorder.callStaticString(classPath, method, signature, arguments);
    // The recorder gives an alert (title, message, cancel, return and other captions) its id.
    if (method == "showNativeAlert" && result && !result->empty()) {
        // The pointers lead into the caller's strings, which stay alive while host_ask copies
        // them. An alert needs five text arguments at these places.
        auto text = [&](std::size_t i) { return std::get<std::string>(arguments[i]).c_str(); };
        host_ask(result->c_str(), text(0), text(1), text(2), text(3), text(4));
    }
    return result;
}

void WebHost::show(std::string_view title, std::string_view message) {
    EventLog::shared().record("message-box", {{"title", title}, {"message", message}});
    host_show_message(std::string(title).c_str(), std::string(message).c_str());
}

void WebHost::openUrl(std::string_view url) {
    EventLog::shared().record("url", {{"url", url}});
    host_open_tab(std::string(url).c_str());
}

void WebHost::answered(std::string alertId, int button) {
    // Several clicks before one tick queue up in order, and a single delivery hands over all of
    // them.
    m_answers.push_back({std::move(alertId), button});
    // The click comes between frames: the game hears it in the frame's scheduler tick.
    Scheduler::shared().scheduleOnce([this](float) { deliverAnswers(); }, this, kAnswerTimer, 0.0f, false);
}

void WebHost::deliverAnswers() {
    // The queue is emptied before the callbacks run, so an answer arriving during one goes into a
    // fresh queue and does not disturb this loop.
    std::vector<Answer> answers = std::move(m_answers);
    m_answers.clear();
    for (const Answer& answer : answers)
        m_answer(answer.alertId, answer.button);
}

} // namespace stage
