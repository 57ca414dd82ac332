/*
 * Cuts the text line by line as views and copies only the names it keeps; CRLF line ends read the
 * same as LF.
 */
#include "engine/platform/content_parts.h"

namespace stage {

std::vector<std::vector<std::string>> readContentParts(std::string_view text) {
    std::vector<std::vector<std::string>> parts;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // On a last line without a newline, npos + 1 would wrap to 0 and the loop would read the
        // same text forever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.starts_with("## "))
            parts.emplace_back();
        else if (!line.empty() && line.front() != '#' && !parts.empty())
            parts.back().emplace_back(line);
    }
    return parts;
}

} // namespace stage
