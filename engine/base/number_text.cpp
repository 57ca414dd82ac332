/*
 * Converts floating-point numbers to and from text with std::to_chars and std::from_chars, in one
 * overload for each type so that a float gets its own shortest digits.
 */
#include "engine/base/number_text.h"

#include <charconv>

namespace stage {

namespace {

template <typename Float> bool readWhole(std::string_view text, Float& out) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character it cannot use, so "1.5x" is refused by the pointer
    // test, though `out` already holds 1.5 by then.
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

} // namespace

char* writeShortest(char* first, double value) {
    return std::to_chars(first, first + kNumberTextSize, value).ptr;
}

char* writeShortest(char* first, float value) {
    return std::to_chars(first, first + kNumberTextSize, value).ptr;
}

bool readNumber(std::string_view text, double& out) {
    return readWhole(text, out);
}

bool readNumber(std::string_view text, float& out) {
    return readWhole(text, out);
}

} // namespace stage
