/*
 * Parses the small subset of JNI signatures that host calls support and checks argument lists
 * against the result.
 */
#include "engine/platform/host_calls.h"

namespace stage {

std::optional<HostSignature> HostSignature::parse(std::string_view signature) {
    constexpr std::string_view kString = "Ljava/lang/String;";
    if (signature.empty() || signature.front() != '(')
        return std::nullopt;
    HostSignature result;
    std::size_t i = 1;
    // For "(Ljava/lang/String;I)V", i goes from 1 to 19 past the 18-character String, then to 20
    // at the bracket, leaving "V" as the result.
    while (i < signature.size() && signature[i] != ')') {
        if (signature[i] == 'I') {
            result.arguments.push_back(Kind::Int);
            ++i;
        } else if (signature.substr(i, kString.size()) == kString) {
            result.arguments.push_back(Kind::String);
            i += kString.size();
        } else {
            return std::nullopt;
        }
    }
    // The text ran out before a closing bracket.
    if (i >= signature.size())
        return std::nullopt;
    std::string_view rest = signature.substr(i + 1);
    if (rest == "V")
        result.result = Kind::Void;
    else if (rest == kString)
        result.result = Kind::String;
    else
        return std::nullopt;
    return result;
}

bool HostSignature::accepts(const std::vector<HostArgument>& values) const {
    if (values.size() != arguments.size())
        return false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // One test covers both kinds, since a HostArgument is either a string or an int and
        // parse() puts only String and Int in the list.
        bool isString = std::holds_alternative<std::string>(values[i]);
        if (isString != (arguments[i] == Kind::String))
            return false;
    }
    return true;
}

} // namespace stage
