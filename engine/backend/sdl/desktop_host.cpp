/*
 * Serves host calls, message boxes and links on the desktop. An alert goes from callStaticString()
 * through the recorder, which gives it an id, to ask() and the prompt overlay. The click or key
 * comes back through handleEvent() and answered(), waits in m_answers, and a one-shot timer runs
 * deliverAnswers(), which passes it to the game's handler. install() puts this host into the
 * shared slots, and the destructor takes it out again.
 */
#include "engine/backend/sdl/desktop_host.h"

#include "engine/backend/sdl/sdl_open_url.h"
#include "engine/base/event_log.h"
#include "engine/core/director.h"
#include "engine/core/scheduler.h"

#include <utility>

namespace stage {

namespace {

constexpr char kAnswerTimer[] = "desktop host answers";

} // namespace

DesktopHost::System DesktopHost::desktop() {
    return {showMessageBox, openUrlInBrowser};
}

// The prompts' callback holds the address of this host, so the host must not be copied or moved.
DesktopHost::DesktopHost(AlertAnswer answer, std::string promptFont, System system, EventLog* log)
    : m_answer(std::move(answer)), m_system(std::move(system)), m_log(log), m_recorder(log),
      m_prompts(std::move(promptFont),
                [this](const std::string& alertId, int button) { answered(alertId, button); }) {}

DesktopHost::~DesktopHost() {
    // The timer's callback holds this host too and must not fire after it is gone.
    Scheduler::shared().unschedule(kAnswerTimer, this);
    // Each shared slot is cleared only if it still points here, so a host installed later keeps
    // its place.
    if (Director::shared().overlay() == m_prompts.root())
        Director::shared().setOverlay(nullptr);
    if (&HostCalls::shared() == this)
        HostCalls::setShared(nullptr);
    if (&MessageBox::shared() == this)
        MessageBox::setShared(nullptr);
    if (&UrlOpener::shared() == this)
        UrlOpener::setShared(nullptr);
}

EventLog& DesktopHost::log() {
    return m_log ? *m_log : EventLog::shared();
}

void DesktopHost::install() {
    HostCalls::setShared(this);
    MessageBox::setShared(this);
    UrlOpener::setShared(this);
    Director::shared().setOverlay(m_prompts.root());
}

bool DesktopHost::handleEvent(const SDL_Event& event) {
    return m_prompts.handle(event, [](Vec2 windowPixel) {
        const View* view = Director::shared().view();
        return view ? view->windowToDesign(windowPixel) : windowPixel;
    });
}

bool DesktopHost::callStaticVoid(std::string_view classPath, std::string_view method,
                                 std::string_view signature, const std::vector<HostArgument>& arguments) {
    return m_recorder.callStaticVoid(classPath, method, signature, arguments);
}

std::optional<std::string> DesktopHost::callStaticString(std::string_view classPath, std::string_view method,
                                                         std::string_view signature,
                                                         const std::vector<HostArgument>& arguments) {
    auto result = m_recorder.callStaticString(classPath, method, signature, arguments);
    // The recorder gives an alert (five texts) its id and logs it; the box itself is ours.
    if (method == "showNativeAlert" && result && !result->empty())
        ask(arguments, *result);
    return result;
}

void DesktopHost::ask(const std::vector<HostArgument>& arguments, const std::string& alertId) {
    // title, message, then the cancel, return and other captions; empty captions are no buttons.
    auto caption = [&](std::size_t i) -> const std::string& { return std::get<std::string>(arguments[i]); };
    // Captions "No", "Yes" and "" give two buttons from left to right: No with code -2, which
    // Escape picks, and Yes with code -1, which Return picks.
    std::vector<PromptOverlay::Button> buttons;
    if (!caption(2).empty())
        buttons.push_back({kNegativeButton, caption(2), true, false});
    if (!caption(3).empty())
        buttons.push_back({kPositiveButton, caption(3), false, true});
    // Neither cancel nor default, so no key picks this one; it has to be clicked.
    if (!caption(4).empty())
        buttons.push_back({kNeutralButton, caption(4), false, false});
    // Without buttons nothing could close it: the dialog stays unanswered, as on a phone.
    m_prompts.open(alertId, caption(0), caption(1), std::move(buttons));
}

void DesktopHost::answered(const std::string& alertId, int button) {
    m_answers.push_back({alertId, button});
    // The click comes in with the window's events, before the frame: the game hears it in the frame's
    // scheduler tick, like any other of its callbacks.
    Scheduler::shared().scheduleOnce([this](float) { deliverAnswers(); }, this, kAnswerTimer, 0.0f, false);
}

void DesktopHost::deliverAnswers() {
    // Taken out of the member first: an answer added while a handler runs goes into the emptied
    // list and does not disturb the loop. Two clicks before one tick go out together, in the order
    // they came.
    std::vector<Answer> answers = std::move(m_answers);
    m_answers.clear();
    for (const Answer& answer : answers)
        m_answer(answer.alertId, answer.button);
}

void DesktopHost::show(std::string_view title, std::string_view message) {
    log().record("message-box", {{"title", title}, {"message", message}});
    // Logged before this call, which blocks until the box is closed; the result is ignored, as
    // there is only one button.
    m_system.showMessageBox(std::string(title), std::string(message), {{0, "OK", true, true}});
}

void DesktopHost::openUrl(std::string_view url) {
    log().record("url", {{"url", url}});
    m_system.openUrl(std::string(url));
}

} // namespace stage
