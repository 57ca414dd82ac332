#pragma once

#include "engine/platform/prompt.h"

#include <string>

namespace stage {

class EventLog;

// The built-in prompter: each prompt gets the next id ("1", "2", ...) and an `alert` event with its
// title, message, buttons (the captions given) and id. Nothing is shown and nothing answers; a scenario
// answers as the host would. The desktop and the page show their own boxes over one of these.
class RecordingPrompter final : public Prompter {
public:
    explicit RecordingPrompter(EventLog* log = nullptr);

    std::string ask(const PromptRequest& request) override;

    // The id of the prompt asked last; empty before the first.
    const std::string& lastPromptId() const { return m_lastId; }

private:
    EventLog* m_log;
    std::string m_lastId;
    int m_nextId = 1;
};

} // namespace stage
