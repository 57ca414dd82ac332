#pragma once

#include "engine/platform/host_calls.h"
#include "engine/platform/message_box.h"
#include "engine/platform/recording_host.h"
#include "engine/platform/url_opener.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace stage {

// The host of the browser build. It answers the host calls a Java host would: "showNativeAlert" opens
// a yes/no dialog in the page, over the game that keeps running, and the answer reaches the game in the
// next scheduler tick; "vibrate" goes to the browser's vibrate call; advertisements are recorded (as
// the recording host does) and skipped. Links open in a new tab; messages show in the page.
class WebHost : public HostCalls, public MessageBox, public UrlOpener {
public:
    // Android's dialog button codes, which the game's answer handler expects.
    static constexpr int kPositiveButton = -1;
    static constexpr int kNegativeButton = -2;
    static constexpr int kNeutralButton = -3;

    using AlertAnswer = std::function<void(const std::string& alertId, int button)>;

    explicit WebHost(AlertAnswer answer);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Becomes the shared host, message box and link opener until destroyed. One per page.
    void install();

    bool callStaticVoid(std::string_view classPath, std::string_view method, std::string_view signature,
                        const std::vector<HostArgument>& arguments) override;
    std::optional<std::string> callStaticString(std::string_view classPath, std::string_view method,
                                                std::string_view signature,
                                                const std::vector<HostArgument>& arguments) override;

    void show(std::string_view title, std::string_view message) override;
    void openUrl(std::string_view url) override;

    // The page's dialog was answered (called from the page's script).
    void answered(std::string alertId, int button);

private:
    struct Answer {
        std::string alertId;
        int button = 0;
    };

    void deliverAnswers();

    AlertAnswer m_answer;
    RecordingHost m_recorder;
    std::vector<Answer> m_answers;
};

} // namespace stage
