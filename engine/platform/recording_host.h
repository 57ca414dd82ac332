#pragma once

#include "engine/platform/host_calls.h"

#include <set>
#include <string>
#include <vector>

namespace stage {

class EventLog;

// The host of tests, headless runs, the desktop and the page: every call becomes a `host` event and
// returns at once (a String method gives empty text). No real host stands behind it.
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
    bool reachesRealHost() const override { return false; }

    // From now on the host acts as if it had no method of this name (a failed lookup).
    void removeMethod(std::string method) { m_removed.insert(std::move(method)); }

    const std::vector<Call>& calls() const { return m_calls; }

private:
    bool accept(std::string_view classPath, std::string_view method, std::string_view signature,
                const std::vector<HostArgument>& arguments, HostSignature::Kind result);
    EventLog& log();

    EventLog* m_log;
    std::vector<Call> m_calls;
    std::set<std::string, std::less<>> m_removed;
};

} // namespace stage
