#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace stage {

// The settings file's text: a header line, then one line per key: type letter, value, key
// ("i 3 High Scrore"). The key is the rest of the line, with backslash, line feed and carriage return
// escaped.
namespace settings_text {

using Value = std::variant<int, float, bool>;
using Values = std::map<std::string, Value, std::less<>>;

inline constexpr std::string_view kHeader = "quillmere-settings 1";

// A line that could not be read, 1-based, with why in a few words.
struct BadLine {
    int line = 0;
    std::string why;
};

struct Reading {
    Values values;
    std::vector<BadLine> badLines;
};

// Reads every line it can. A byte-order mark, CRLF line ends and a '+' before a number are accepted; a
// line that cannot be read is left out and reported, and so is a last line without its line end (a
// file cut off while it was written).
Reading read(std::string_view text);

std::string write(const Values& values);

} // namespace settings_text

} // namespace stage
