#pragma once

#include "engine/backend/sdl/prompt_overlay.h"
#include "engine/backend/sdl/sdl_message_box.h"
#include "engine/platform/message_box.h"
#include "engine/platform/prompt.h"
#include "engine/platform/recording_prompter.h"
#include "engine/platform/url_opener.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace stage {

class EventLog;

// The desktop program's prompter, message box and link opener. A prompt is a question box in the
// window, above the game that keeps running, logged as the recording prompter logs it; its answer
// reaches the game on the game thread with the next scheduler tick after the click or key. Messages go
// to system boxes, links to the system browser. Vibration stays the engine's logging one.
class DesktopHost : public Prompter, public MessageBox, public UrlOpener {
public:
    // Where the answer to a prompt goes: its id and the button chosen.
    using PromptAnswered = std::function<void(const std::string& promptId, PromptAnswer answer)>;

    // What the desktop offers; tests put their own in.
    struct System {
        // A system box for the platform's messages: blocks until a button is chosen; nullopt when no
        // box can be shown.
        std::function<std::optional<int>(const std::string& title, const std::string& message,
                                         const std::vector<MessageBoxButton>& buttons)>
            showMessageBox;
        std::function<void(const std::string& url)> openUrl;
    };
    // SDL message boxes and the system browser.
    static System desktop();

    // The question boxes write in `promptFont`.
    DesktopHost(PromptAnswered answered, std::string promptFont, System system = desktop(),
                EventLog* log = nullptr);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Becomes the shared prompter, message box and link opener (until destroyed), and puts its
    // question boxes over the director's scenes.
    void install();

    // A window event the question boxes take (the game must not see it then).
    bool handleEvent(const SDL_Event& event);
    std::size_t openPrompts() const { return m_prompts.openCount(); }
    const PromptOverlay& prompts() const { return m_prompts; }

    std::string ask(const PromptRequest& request) override;
    void show(std::string_view title, std::string_view message) override;
    void openUrl(std::string_view url) override;

private:
    struct Answer {
        std::string promptId;
        PromptAnswer answer = PromptAnswer::Other;
    };

    void answered(const std::string& promptId, PromptAnswer answer);
    void deliverAnswers();
    EventLog& log();

    PromptAnswered m_answered;
    System m_system;
    EventLog* m_log;
    RecordingPrompter m_recorder;
    PromptOverlay m_prompts;
    std::vector<Answer> m_answers;
};

} // namespace stage
