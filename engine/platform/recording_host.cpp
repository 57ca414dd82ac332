/*
 * Answers host calls without a Java VM: a call that fits its signature is stored in m_calls and
 * logged as a `host` event, and one that does not is refused with a debug line. Both kinds of call
 * go through accept() and differ in the result kind they ask for.
 */
#include "engine/platform/recording_host.h"

#include "engine/base/event_log.h"
#include "engine/base/log.h"

namespace stage {

RecordingHost::RecordingHost(EventLog* log) : m_log(log) {}

EventLog& RecordingHost::log() {
    return m_log ? *m_log : EventLog::shared();
}

bool RecordingHost::accept(std::string_view classPath, std::string_view method, std::string_view signature,
                           const std::vector<HostArgument>& arguments, HostSignature::Kind result) {
    auto parsed = HostSignature::parse(signature);
    // Removal goes by method name alone, whatever the class. The result is part of a JNI
    // signature, so callStaticVoid with "()Ljava/lang/String;" is refused as an unknown method.
    if (m_removed.contains(method) || !parsed || parsed->result != result) {
        // Qualified because the member log() hides the free function.
        stage::log("host", "no static method %s.%s%s", std::string(classPath).c_str(),
                   std::string(method).c_str(), std::string(signature).c_str());
        return false;
    }
    if (!parsed->accepts(arguments)) {
        stage::log("host", "arguments do not fit %s%s", std::string(method).c_str(),
                   std::string(signature).c_str());
        return false;
    }
    // Stored only after both checks. The class path and the arguments are kept here alone; the
    // event carries just the method and signature.
    m_calls.push_back({std::string(classPath), std::string(method), std::string(signature), arguments});
    log().record("host", {{"method", method}, {"signature", signature}});
    return true;
}

bool RecordingHost::callStaticVoid(std::string_view classPath, std::string_view method,
                                   std::string_view signature, const std::vector<HostArgument>& arguments) {
    return accept(classPath, method, signature, arguments, HostSignature::Kind::Void);
}

std::optional<std::string> RecordingHost::callStaticString(std::string_view classPath,
                                                           std::string_view method,
                                                           std::string_view signature,
                                                           const std::vector<HostArgument>& arguments) {
    if (!accept(classPath, method, signature, arguments, HostSignature::Kind::String))
        return std::nullopt;
    // No Java code runs, so an accepted call gives empty text, while nullopt means it was refused.
    return std::string();
}

} // namespace stage
