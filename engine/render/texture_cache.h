#pragma once

#include "engine/base/ref.h"
#include "engine/render/texture.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace stage {

class EventLog;
class FileUtils;

// Pictures by asset name, decoded once from PNG into premultiplied RGBA and kept for the run.
// A missing or broken file gives null, a warning and one `missing-file` event; it is not tried again.
class TextureCache {
public:
    static TextureCache& shared();

    explicit TextureCache(EventLog* log = nullptr, const FileUtils* files = nullptr);

    // Owned by the cache; retain it to keep it past clear().
    Texture* texture(std::string_view name);
    // Keeps a picture made in code under a name, replacing what was there.
    void add(std::string_view name, Texture* texture);
    bool contains(std::string_view name) const;
    void remove(std::string_view name);
    void clear();
    std::size_t size() const { return m_textures.size(); }

    // Any PNG colour type and depth → RGBA8, premultiplied. Null (autoreleased otherwise) for data
    // that is not a PNG, lacks image data or is too large to be a picture of this game.
    static Texture* decodePng(const std::uint8_t* data, std::size_t size, std::string name,
                              std::string* error = nullptr);

private:
    EventLog& log();
    const FileUtils& files() const;

    EventLog* m_log;
    const FileUtils* m_files;
    // Failed names stay as null entries so they are reported and read only once.
    std::map<std::string, RefPtr<Texture>, std::less<>> m_textures;
};

} // namespace stage
