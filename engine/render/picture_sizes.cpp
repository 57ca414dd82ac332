/*
 * Parses the size list into a map from name to size and looks names up in it. The first line must
 * equal the header; on the others readSide takes two numbers off the front and the rest is the
 * name.
 */
#include "engine/render/picture_sizes.h"

#include <charconv>

namespace stage {

namespace {

// Far beyond any picture of the game, as the picture decoder allows.
constexpr int kMaxSide = 4096;

// The number must fill everything up to the space and lie in 1 to 4096. "64 32 a b.png" yields 64,
// then 32, and leaves "a b.png", so names may hold spaces.
bool readSide(std::string_view& line, int& side) {
    const std::size_t end = line.find(' ');
    if (end == std::string_view::npos)
        return false;
    auto result = std::from_chars(line.data(), line.data() + end, side);
    if (result.ec != std::errc() || result.ptr != line.data() + end || side < 1 || side > kMaxSide)
        return false;
    line.remove_prefix(end + 1);
    return true;
}

} // namespace

PictureSizes PictureSizes::read(std::string_view text, std::vector<int>* badLines) {
    PictureSizes sizes;
    int number = 0;
    while (!text.empty()) {
        ++number;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline consumes the rest, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (number == 1) {
            if (line != kHeader) {
                if (badLines)
                    badLines->push_back(1);
                return {};
            }
            continue;
        }
        Size size;
        if (line.empty())
            continue;
        if (!readSide(line, size.width) || !readSide(line, size.height) || line.empty()) {
            if (badLines)
                badLines->push_back(number);
            continue;
        }
        // When a name is repeated, the later line wins.
        sizes.m_sizes.insert_or_assign(std::string(line), size);
    }
    return sizes;
}

std::optional<PictureSizes::Size> PictureSizes::find(std::string_view name) const {
    auto it = m_sizes.find(name);
    if (it == m_sizes.end())
        return std::nullopt;
    return it->second;
}

} // namespace stage
