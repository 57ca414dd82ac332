/*
 * Stands in for the Java side by recording calls. Both public methods pass through accept(), which
 * checks the call, stores it and logs the `host` event; a refused call leaves only a diagnostic
 * line. After that, vibration and alerts add their own event, so it follows the `host` event of
 * the same call.
 */
#include "engine/platform/recording_host.h"

#include "engine/base/event_log.h"
#include "engine/base/log.h"

#include <algorithm>

namespace stage {

RecordingHost::RecordingHost(EventLog* log) : m_log(log) {}

// This member hides the free function of the same name, which is why accept() writes stage::log
// for diagnostics.
EventLog& RecordingHost::log() {
    return m_log ? *m_log : EventLog::shared();
}

bool RecordingHost::accept(std::string_view classPath, std::string_view method, std::string_view signature,
                           const std::vector<HostArgument>& arguments, HostSignature::Kind result) {
    auto parsed = HostSignature::parse(signature);
    // Removal goes by method name alone, whatever the class or signature. A signature that does
    // not parse or has another result type counts as a failed lookup too.
    if (m_removed.contains(method) || !parsed || parsed->result != result) {
        stage::log("host", "no static method %s.%s%s", std::string(classPath).c_str(),
                   std::string(method).c_str(), std::string(signature).c_str());
        return false;
    }
    if (!parsed->accepts(arguments)) {
        stage::log("host", "arguments do not fit %s%s", std::string(method).c_str(),
                   std::string(signature).c_str());
        return false;
    }
    // The texts are copied because the views may not outlive the call.
    m_calls.push_back({std::string(classPath), std::string(method), std::string(signature), arguments});
    log().record("host", {{"method", method}, {"signature", signature}});
    return true;
}

bool RecordingHost::callStaticVoid(std::string_view classPath, std::string_view method,
                                   std::string_view signature, const std::vector<HostArgument>& arguments) {
    if (!accept(classPath, method, signature, arguments, HostSignature::Kind::Void))
        return false;
    if (method == "vibrate" && arguments.size() == 1)
        log().record("vibrate", {{"ms", std::get<int>(arguments[0])}});
    return true;
}

std::optional<std::string> RecordingHost::callStaticString(std::string_view classPath,
                                                           std::string_view method,
                                                           std::string_view signature,
                                                           const std::vector<HostArgument>& arguments) {
    if (!accept(classPath, method, signature, arguments, HostSignature::Kind::String))
        return std::nullopt;
    // Tested before the std::get calls below, which would throw on an int argument.
    bool allText = std::all_of(arguments.begin(), arguments.end(),
                               [](const HostArgument& a) { return std::holds_alternative<std::string>(a); });
    // Any other accepted method answers with empty text, which callers can tell from the nullopt
    // of a refused call.
    if (method != "showNativeAlert" || arguments.size() != 5 || !allText)
        return std::string();
    // title, message, then up to three button captions; empty captions are no buttons.
    std::vector<std::string> buttons;
    // Arguments 2 to 4 are the captions: "Yes", "", "No" gives the two buttons "Yes" and "No", in
    // that order.
    for (std::size_t i = 2; i < 5; ++i)
        if (const auto& caption = std::get<std::string>(arguments[i]); !caption.empty())
            buttons.push_back(caption);
    // The counter moves only for alerts, so other calls in between leave no gaps in the ids.
    m_lastAlertId = std::to_string(m_nextAlertId++);
    log().record("alert", {{"title", std::get<std::string>(arguments[0])},
                           {"message", std::get<std::string>(arguments[1])},
                           {"buttons", std::move(buttons)},
                           {"id", m_lastAlertId}});
    return m_lastAlertId;
}

} // namespace stage
