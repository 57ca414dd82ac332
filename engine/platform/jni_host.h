#pragma once

#include "engine/platform/host_calls.h"

// From jni.h, which stays out of headers the game includes.
struct JavaVM_;

namespace stage {

// Host calls made through JNI into the Java VM that loaded the library. Each call looks the class and
// the static method up, calls it and releases every local reference it made. A lookup that fails, or
// an exception the Java side throws, is logged and cleared, so the next call starts clean. Calls must
// come from a thread the VM knows (the game loop runs on one); from any other the call does nothing.
class JniHost : public HostCalls {
public:
    explicit JniHost(JavaVM_* vm);

    bool callStaticVoid(std::string_view classPath, std::string_view method, std::string_view signature,
                        const std::vector<HostArgument>& arguments) override;
    // Nullopt also when the method threw; a null String comes back as empty text.
    std::optional<std::string> callStaticString(std::string_view classPath, std::string_view method,
                                                std::string_view signature,
                                                const std::vector<HostArgument>& arguments) override;
    bool reachesRealHost() const override { return true; }

    JavaVM_* javaVM() const { return m_vm; }

private:
    JavaVM_* m_vm;
};

} // namespace stage
