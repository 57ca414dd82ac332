#pragma once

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
// opens a real question box (cancel caption = negative button, return caption = positive, other =
// neutral) and the answer reaches the game on the game thread with the next scheduler tick, after the
// call has handed out the alert id. Ads and vibration are only logged, as the recording host does.
// It is also the platform's message box and link opener: real boxes, the system browser.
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
        // Blocks until a button is chosen; nullopt when no box can be shown.
        std::function<std::optional<int>(const std::string& title, const std::string& message,
                                         const std::vector<MessageBoxButton>& buttons)>
            showMessageBox;
        std::function<void(const std::string& url)> openUrl;
    };
    // SDL message boxes and the system browser.
    static System desktop();

    explicit DesktopHost(AlertAnswer answer, System system = desktop(), EventLog* log = nullptr);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Becomes the shared host, message box and link opener (until destroyed).
    void install();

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
    void deliverAnswers();
    EventLog& log();

    AlertAnswer m_answer;
    System m_system;
    EventLog* m_log;
    RecordingHost m_recorder;
    std::vector<Answer> m_answers;
};

} // namespace stage
