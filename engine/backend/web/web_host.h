#pragma once

#include "engine/platform/message_box.h"
#include "engine/platform/prompt.h"
#include "engine/platform/recording_prompter.h"
#include "engine/platform/url_opener.h"
#include "engine/platform/vibrator.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace stage {

// The browser build's prompter, vibrator, message box and link opener. A prompt is a dialog in the
// page, over the game that keeps running, logged as the recording prompter logs it; its answer reaches
// the game in the next scheduler tick. Vibration goes to the browser's vibrate call (and is logged),
// links open in a new tab, messages show in the page.
class WebHost : public Prompter, public Vibrator, public MessageBox, public UrlOpener {
public:
    // How the page reports the button chosen (stage_web_alert_answered's second argument).
    static constexpr int kPageNegative = 0;
    static constexpr int kPagePositive = 1;
    static constexpr int kPageOther = 2;

    using PromptAnswered = std::function<void(const std::string& promptId, PromptAnswer answer)>;

    explicit WebHost(PromptAnswered answered);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Becomes the shared prompter, vibrator, message box and link opener until destroyed. One per page.
    void install();

    std::string ask(const PromptRequest& request) override;
    void vibrate(int milliseconds) override;
    void cancel() override;

    void show(std::string_view title, std::string_view message) override;
    void openUrl(std::string_view url) override;

    // The page's dialog was answered (called from the page's script, with one of the kPage codes).
    void answered(std::string promptId, int pageButton);

private:
    struct Answer {
        std::string promptId;
        PromptAnswer answer = PromptAnswer::Other;
    };

    void deliverAnswers();

    PromptAnswered m_answered;
    RecordingPrompter m_recorder;
    LoggedVibrator m_vibrationLog;
    std::vector<Answer> m_answers;
};

} // namespace stage
