#pragma once

#include "engine/platform/host_calls.h"

#include <set>
#include <string>
#include <vector>

namespace stage {

class EventLog;

// The host of tests and headless runs: every call becomes a `host` event and returns at once.
// Alerts ("showNativeAlert") also log an `alert` event and get the ids "1", "2", ...; the scenario
// answers them later. Vibration also logs a `vibrate` event.
class RecordingHost : public HostCalls {
public:
    struct Call {
        std::string classPath;
        std::string method;
        std::string signature;
        std::vector<HostArgument> arguments;
    };

    explicit RecordingHost(EventLog* log = nullptr);

    bool callStaticVoid(std::string_view classPath, std::string_view method, std::string_view signature,
                        const std::vector<HostArgument>& arguments) override;
    std::optional<std::string> callStaticString(std::string_view classPath, std::string_view method,
                                                std::string_view signature,
                                                const std::vector<HostArgument>& arguments) override;

    // From now on the host acts as if it had no method of this name (a failed lookup).
    void removeMethod(std::string method) { m_removed.insert(std::move(method)); }

    const std::vector<Call>& calls() const { return m_calls; }
    // The id of the alert shown last; empty before the first.
    const std::string& lastAlertId() const { return m_lastAlertId; }

private:
    bool accept(std::string_view classPath, std::string_view method, std::string_view signature,
                const std::vector<HostArgument>& arguments, HostSignature::Kind result);
    EventLog& log();

    EventLog* m_log;
    std::vector<Call> m_calls;
    std::set<std::string, std::less<>> m_removed;
    std::string m_lastAlertId;
    int m_nextAlertId = 1;
};

} // namespace stage
