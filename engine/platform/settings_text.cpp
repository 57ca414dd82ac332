/*
 * Converts a map of settings to its text form and back, keeping no state between calls. read()
 * cuts the text at line feeds, tests the first line against the header and passes later non-empty
 * lines to readLine(), which stores one typed value or returns the reason it could not. write()
 * produces the same form in map order. appendEscaped() and unescape() are inverses and must change
 * together, or stored keys would come back altered.
 */
#include "engine/platform/settings_text.h"

#include "engine/base/number_text.h"

#include <charconv>
#include <optional>

namespace stage::settings_text {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Spaces stay as they are, because the key is the last field and runs to the line's end. The
// backslash itself is escaped so that a key holding a backslash and an n does not come back as a
// line feed.
void appendEscaped(std::string& out, std::string_view key) {
    for (char c : key) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
}

std::optional<std::string> unescape(std::string_view text) {
    std::string key;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            key += text[i];
            continue;
        }
        // Steps onto the escaped character; a backslash that ends the key has none and makes the
        // key unreadable.
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\':
            key += '\\';
            break;
        case 'n':
            key += '\n';
            break;
        case 'r':
            key += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return key;
}

// A hand-edited "+5" means 5; "+-5" and a lone "+" do not.
std::string_view withoutPlus(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    return text;
}

bool parseNumber(std::string_view text, int& out) {
    text = withoutPlus(text);
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character it cannot use, so the end check turns down "12x",
    // and ec turns down a number outside the int range.
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool parseNumber(std::string_view text, float& out) {
    return readNumber(withoutPlus(text), out);
}

void appendNumber(std::string& out, int number) {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, result.ptr);
}

void appendNumber(std::string& out, float number) {
    char buffer[kNumberTextSize];
    out.append(buffer, writeShortest(buffer, number));
}

// Empty when the line was read into `values`, else why not.
std::string readLine(std::string_view line, Values& values) {
    if (line.size() < 2 || line[1] != ' ')
        return "not a setting line";
    // In "i 3 High Score" the value ends at index 3 and the key starts at index 4, with its own
    // space kept.
    const std::size_t valueEnd = line.find(' ', 2);
    if (valueEnd == std::string_view::npos)
        return "no key after the value";
    const std::string_view text = line.substr(2, valueEnd - 2);
    auto key = unescape(line.substr(valueEnd + 1));
    if (!key)
        return "a bad escape in the key";
    switch (line[0]) {
    case 'i': {
        int number = 0;
        if (!parseNumber(text, number))
            return "not a whole number in the int range";
        // When a key appears twice the later line wins, even if its type differs.
        values.insert_or_assign(std::move(*key), number);
        return {};
    }
    case 'f': {
        float number = 0.0f;
        if (!parseNumber(text, number))
            return "not a number in the float range";
        values.insert_or_assign(std::move(*key), number);
        return {};
    }
    case 'b':
        if (text != "true" && text != "false")
            return "a bool that is neither true nor false";
        values.insert_or_assign(std::move(*key), text == "true");
        return {};
    default:
        return "an unknown type";
    }
}

} // namespace

Reading read(std::string_view text) {
    Reading reading;
    // The mark has to go first, or the header comparison would fail.
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            // Every line the store writes ends with a line feed: this one was cut off.
            reading.badLines.push_back({number, "cut off before its line end"});
            break;
        }
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        // Keys escape their carriage returns, so one at the end is a CRLF line end.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        std::string why;
        // The first line is taken as the header whatever it holds: a wrong one is reported, is not
        // tried as a setting, and the lines after it are still read. Empty text has no lines and
        // so reports nothing.
        if (number == 1)
            why = line == kHeader ? "" : "not the settings file's header";
        else if (!line.empty())
            why = readLine(line, reading.values);
        if (!why.empty())
            reading.badLines.push_back({number, std::move(why)});
    }
    return reading;
}

std::string write(const Values& values) {
    std::string out(kHeader);
    out += '\n';
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            out += "i ";
            appendNumber(out, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            out += "f ";
            appendNumber(out, *f);
        } else {
            out += std::get<bool>(value) ? "b true" : "b false";
        }
        out += ' ';
        appendEscaped(out, key);
        out += '\n';
    }
    return out;
}

} // namespace stage::settings_text
