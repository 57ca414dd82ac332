#pragma once

#include <string_view>

namespace stage {

// Floating-point numbers as text, in std::to_chars's and std::from_chars's forms. Two builds of it:
// number_text.cpp uses the standard library's, number_text_portable.cpp (for libraries that lack
// them, as the browser build's does) gives the same text with printf and strtod.

// Room for any float or double.
constexpr int kNumberTextSize = 32;

// The shortest text that reads back as the same value, fixed or scientific, whichever is shorter;
// `first` has kNumberTextSize chars. Returns the end of the text.
char* writeShortest(char* first, double value);
char* writeShortest(char* first, float value);

// True when the whole of `text` is one number ("1.5", "-2e3", "inf"; no spaces, no '+').
bool readNumber(std::string_view text, double& out);
bool readNumber(std::string_view text, float& out);

} // namespace stage
