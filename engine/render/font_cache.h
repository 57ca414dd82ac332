#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace stage {

class Font;

// The fonts loaded so far by (file, size); a file that failed is kept as null, so it is reported once
// and not tried again. Each file is read once: every size of it draws from the same bytes in memory,
// so fonts hold no file open. Owned by the engine, so a new engine (a test, a run with other assets) starts
// from none.
class FontCache {
public:
    using Key = std::pair<std::string, int>;
    using Fonts = std::map<Key, std::unique_ptr<Font>, std::less<>>;
    using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

    static FontCache& shared();

    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    Fonts& fonts() { return m_fonts; }
    // The bytes of a font file that was read whole, by file name.
    std::map<std::string, Bytes, std::less<>>& files() { return m_files; }
    void clear();

private:
    Fonts m_fonts;
    std::map<std::string, Bytes, std::less<>> m_files;
};

} // namespace stage
