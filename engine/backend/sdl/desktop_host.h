#pragma once

#include "engine/backend/sdl/prompt_overlay.h"
#include "engine/backend/sdl/sdl_message_box.h"
#include "engine/platform/host_calls.h"
#include "engine/platform/message_box.h"
#include "engine/platform/recording_host.h"
#include "engine/platform/url_opener.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace stage {

class EventLog;

// The host of the desktop program. It answers the host calls a Java host would: "showNativeAlert"
// opens a question box in the window, above the game that keeps running (cancel caption = negative
// button, return caption = positive, other = neutral); the answer reaches the game on the game thread
// with the next scheduler tick after the click or key. Ads and vibration are only logged, as the
// recording host does. It is also the platform's message box and link opener: system boxes, the
// system browser.
class DesktopHost : public HostCalls, public MessageBox, public UrlOpener {
public:
    // Android's dialog button codes, which the game's answer handler expects.
    static constexpr int kPositiveButton = -1;
    static constexpr int kNegativeButton = -2;
    static constexpr int kNeutralButton = -3;

    // Where the answer to an alert goes: its id and the button code.
    using AlertAnswer = std::function<void(const std::string& alertId, int button)>;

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
    DesktopHost(AlertAnswer answer, std::string promptFont, System system = desktop(),
                EventLog* log = nullptr);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Becomes the shared host, message box and link opener (until destroyed), and puts its question
    // boxes over the director's scenes.
    void install();

    // A window event the question boxes take (the game must not see it then).
    bool handleEvent(const SDL_Event& event);
    std::size_t openPrompts() const { return m_prompts.openCount(); }
    const PromptOverlay& prompts() const { return m_prompts; }

    bool callStaticVoid(std::string_view classPath, std::string_view method, std::string_view signature,
                        const std::vector<HostArgument>& arguments) override;
    std::optional<std::string> callStaticString(std::string_view classPath, std::string_view method,
                                                std::string_view signature,
                                                const std::vector<HostArgument>& arguments) override;

    void show(std::string_view title, std::string_view message) override;
    void openUrl(std::string_view url) override;

private:
    struct Answer {
        std::string alertId;
        int button = 0;
    };

    void ask(const std::vector<HostArgument>& arguments, const std::string& alertId);
    void answered(const std::string& alertId, int button);
    void deliverAnswers();
    EventLog& log();

    AlertAnswer m_answer;
    System m_system;
    EventLog* m_log;
    RecordingHost m_recorder;
    PromptOverlay m_prompts;
    std::vector<Answer> m_answers;
};

} // namespace stage
