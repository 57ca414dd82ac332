#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace stage {

class Font;

// The fonts loaded so far by (file, size); a file that failed is kept as null, so it is reported once
// and not tried again. Owned by the engine, so a new engine (a test, a run with other assets) starts
// from none.
class FontCache {
public:
    using Key = std::pair<std::string, int>;
    using Fonts = std::map<Key, std::unique_ptr<Font>, std::less<>>;

    static FontCache& shared();

    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    Fonts& fonts() { return m_fonts; }
    void clear();

private:
    Fonts m_fonts;
};

} // namespace stage
