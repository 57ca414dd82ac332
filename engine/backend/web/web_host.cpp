/*
 * Carries the game's prompts, vibration, messages and links to the browser through small
 * JavaScript functions, and brings prompt answers back. ask() returns an id without waiting. When
 * the page later reports that id to stage_web_alert_answered, the installed host queues the
 * answer, and a scheduler tick passes it to the callback given to the constructor.
 */
#include "engine/backend/web/web_host.h"

#include "engine/base/event_log.h"
#include "engine/core/scheduler.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace stage {

namespace {

// Together with the host's address this names the timer, so scheduling and unscheduling must use
// the same key.
constexpr char kAnswerTimer[] = "web host answers";

WebHost* g_installed = nullptr;

// clang-format off
EM_JS(void, host_vibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});

EM_JS(void, host_cancel_vibration, (), {
    if (navigator.vibrate) navigator.vibrate(0);
});

EM_JS(void, host_open_tab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});

// Empty captions are no buttons; without any button the dialog stays, as on a phone. The codes are
// WebHost's kPage ones.
EM_JS(void, host_ask, (const char* id, const char* title, const char* message, const char* negative,
                       const char* positive, const char* other), {
    Module.showPageDialog(UTF8ToString(id), UTF8ToString(title), UTF8ToString(message),
                          [[UTF8ToString(negative), 0], [UTF8ToString(positive), 1],
                           [UTF8ToString(other), 2]]);
});

EM_JS(void, host_show_message, (const char* title, const char* message), {
    Module.showPageDialog("", UTF8ToString(title), UTF8ToString(message), [["OK", 0]]);
});
// clang-format on

} // namespace

// A report with no host installed, or with a null or empty id, is dropped.
extern "C" EMSCRIPTEN_KEEPALIVE void stage_web_alert_answered(const char* alertId, int button) {
    if (g_installed && alertId && alertId[0] != '\0')
        g_installed->answered(alertId, button);
}

WebHost::WebHost(PromptAnswered answered) : m_answered(std::move(answered)) {}

// The timer goes first because its lambda holds this pointer. Each shared slot is cleared only if
// it still points here, so a replacement installed later stays in place.
WebHost::~WebHost() {
    Scheduler::shared().unschedule(kAnswerTimer, this);
    if (g_installed == this)
        g_installed = nullptr;
    if (&Prompter::shared() == this)
        Prompter::setShared(nullptr);
    if (&Vibrator::shared() == this)
        Vibrator::setShared(nullptr);
    if (&MessageBox::shared() == this)
        MessageBox::setShared(nullptr);
    if (&UrlOpener::shared() == this)
        UrlOpener::setShared(nullptr);
}

void WebHost::install() {
    g_installed = this;
    Prompter::setShared(this);
    Vibrator::setShared(this);
    MessageBox::setShared(this);
    UrlOpener::setShared(this);
}

// The recorder makes the id; the page gets the same one, which lets the caller match the answer to
// its prompt.
std::string WebHost::ask(const PromptRequest& request) {
    std::string promptId = m_recorder.ask(request);
    host_ask(promptId.c_str(), request.title.c_str(), request.message.c_str(),
             request.negativeCaption.c_str(), request.positiveCaption.c_str(), request.otherCaption.c_str());
    return promptId;
}

void WebHost::vibrate(int milliseconds) {
    m_vibrationLog.vibrate(milliseconds);
    host_vibrate(milliseconds);
}

void WebHost::cancel() {
    host_cancel_vibration();
}

// A string_view need not end in a null byte, so copies are made for the C strings. They live until
// the call returns, and the script has read them by then.
void WebHost::show(std::string_view title, std::string_view message) {
    EventLog::shared().record("message-box", {{"title", title}, {"message", message}});
    host_show_message(std::string(title).c_str(), std::string(message).c_str());
}

void WebHost::openUrl(std::string_view url) {
    EventLog::shared().record("url", {{"url", url}});
    host_open_tab(std::string(url).c_str());
}

// Any code besides the negative and positive ones, even an unknown one, counts as Other.
void WebHost::answered(std::string promptId, int pageButton) {
    PromptAnswer answer = PromptAnswer::Other;
    if (pageButton == kPageNegative)
        answer = PromptAnswer::Negative;
    else if (pageButton == kPagePositive)
        answer = PromptAnswer::Positive;
    m_answers.push_back({std::move(promptId), answer});
    // The click comes between frames: the game hears it in the frame's scheduler tick.
    Scheduler::shared().scheduleOnce([this](float) { deliverAnswers(); }, this, kAnswerTimer, 0.0f, false);
}

// The queue is moved out before the callbacks run: one that leads to another answered() then adds
// to a fresh list instead of the one being walked. The clear() is needed because a moved-from
// vector has no guaranteed contents.
void WebHost::deliverAnswers() {
    std::vector<Answer> answers = std::move(m_answers);
    m_answers.clear();
    for (const Answer& answer : answers)
        m_answered(answer.promptId, answer.answer);
}

} // namespace stage
