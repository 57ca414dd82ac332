#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace stage {

// An argument handed to a host method: a Java String or a Java int.
using HostArgument = std::variant<std::string, int>;

// What a JNI signature such as "(Ljava/lang/String;I)V" says, for the kinds host calls support.
struct HostSignature {
    enum class Kind { String, Int, Void };
    std::vector<Kind> arguments;
    Kind result = Kind::Void;

    // Nullopt for a malformed signature or one with kinds other than String, int and void.
    static std::optional<HostSignature> parse(std::string_view signature);
    // The arguments have the kinds, in order, that the signature asks for.
    bool accepts(const std::vector<HostArgument>& values) const;
};

// Static methods of the host, named by class path ("org/example/Host"), method name and JNI signature.
// A JVM-backed host makes real JNI calls; the recording host turns them into events. Calls never block
// the game loop. The engine knows no method by name: what a call means is the caller's business.
class HostCalls {
public:
    virtual ~HostCalls() = default;

    // Calls a static method returning void. False when the host has no such method (nothing happens).
    virtual bool callStaticVoid(std::string_view classPath, std::string_view method,
                                std::string_view signature, const std::vector<HostArgument>& arguments) = 0;
    // Calls a static method returning a String. Nullopt when the host has no such method.
    virtual std::optional<std::string> callStaticString(std::string_view classPath, std::string_view method,
                                                        std::string_view signature,
                                                        const std::vector<HostArgument>& arguments) = 0;

    // Whether a real host (a Java VM) receives the calls and acts on them. Where none does, the caller
    // acts its calls out with the engine's own services (prompts, vibration).
    virtual bool reachesRealHost() const = 0;

    // The host the game calls: the one installed last, or a built-in recording host.
    static HostCalls& shared();
    // Not owned; null puts the built-in recording host back.
    static void setShared(HostCalls* host);
};

} // namespace stage
