/*
 * Turns each prompt request into an `alert` event and hands back a fresh numeric id, by which the
 * caller can match a later answer.
 */
#include "engine/platform/recording_prompter.h"

#include "engine/base/event_log.h"

#include <vector>

namespace stage {

RecordingPrompter::RecordingPrompter(EventLog* log) : m_log(log) {}

std::string RecordingPrompter::ask(const PromptRequest& request) {
    std::vector<std::string> buttons;
    // The order is negative, positive, other; with only positive and other given, positive comes
    // first in the list.
    for (const std::string* caption :
         {&request.negativeCaption, &request.positiveCaption, &request.otherCaption})
        if (!caption->empty())
            buttons.push_back(*caption);
    m_lastId = std::to_string(m_nextId++);
    EventLog& log = m_log ? *m_log : EventLog::shared();
    log.record("alert", {{"title", request.title},
                         {"message", request.message},
                         {"buttons", std::move(buttons)},
                         {"id", m_lastId}});
    return m_lastId;
}

} // namespace stage
