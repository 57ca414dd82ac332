/*
 * Connects the game's prompts, messages and links to the desktop and brings prompt answers back.
 * ask() opens a question box; a click or key on it ends in answered(), which queues the answer,
 * and a one-shot timer then runs deliverAnswers() to pass the queue to the callback given at
 * construction. install() fills the shared slots and the director's overlay, and the destructor
 * empties those that still hold this host.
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

DesktopHost::DesktopHost(PromptAnswered answered, std::string promptFont, System system, EventLog* log)
    : m_answered(std::move(answered)), m_system(std::move(system)), m_log(log), m_recorder(log),
      m_prompts(std::move(promptFont), [this](const std::string& promptId, PromptAnswer answer) {
          this->answered(promptId, answer);
      }) {}

DesktopHost::~DesktopHost() {
    // The timer's callback holds this pointer, so it must not outlive the host; answers still
    // queued are dropped.
    Scheduler::shared().unschedule(kAnswerTimer, this);
    // The overlay goes before m_prompts, which owns the root, is destroyed. A slot taken over by
    // another host is left alone.
    if (Director::shared().overlay() == m_prompts.root())
        Director::shared().setOverlay(nullptr);
    if (&Prompter::shared() == this)
        Prompter::setShared(nullptr);
    if (&MessageBox::shared() == this)
        MessageBox::setShared(nullptr);
    if (&UrlOpener::shared() == this)
        UrlOpener::setShared(nullptr);
}

EventLog& DesktopHost::log() {
    return m_log ? *m_log : EventLog::shared();
}

void DesktopHost::install() {
    Prompter::setShared(this);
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

std::string DesktopHost::ask(const PromptRequest& request) {
    std::string promptId = m_recorder.ask(request);
    std::vector<PromptOverlay::Button> buttons;
    // Push order is the order from left to right. With only a positive caption there is one
    // button: Return answers it, Escape finds no cancel button.
    if (!request.negativeCaption.empty())
        buttons.push_back({PromptAnswer::Negative, request.negativeCaption, true, false});
    if (!request.positiveCaption.empty())
        buttons.push_back({PromptAnswer::Positive, request.positiveCaption, false, true});
    if (!request.otherCaption.empty())
        buttons.push_back({PromptAnswer::Other, request.otherCaption, false, false});
    // Without buttons nothing could close it: the prompt stays unanswered, as on a phone.
    m_prompts.open(promptId, request.title, request.message, std::move(buttons));
    return promptId;
}

void DesktopHost::answered(const std::string& promptId, PromptAnswer answer) {
    m_answers.push_back({promptId, answer});
    // The click comes in with the window's events, before the frame: the game hears it in the frame's
    // scheduler tick, like any other of its callbacks.
    Scheduler::shared().scheduleOnce([this](float) { deliverAnswers(); }, this, kAnswerTimer, 0.0f, false);
}

void DesktopHost::deliverAnswers() {
    // The callback may lead to new answers, so the loop runs over its own vector and later ones
    // wait in m_answers for another timer.
    std::vector<Answer> answers = std::move(m_answers);
    m_answers.clear();
    for (const Answer& answer : answers)
        m_answered(answer.promptId, answer.answer);
}

void DesktopHost::show(std::string_view title, std::string_view message) {
    log().record("message-box", {{"title", title}, {"message", message}});
    // Logged before this call because the desktop box blocks until it is closed. The result is
    // ignored.
    m_system.showMessageBox(std::string(title), std::string(message), {{0, "OK", true, true}});
}

void DesktopHost::openUrl(std::string_view url) {
    log().record("url", {{"url", url}});
    m_system.openUrl(std::string(url));
}

} // namespace stage
