#pragma once

#include "engine/base/ref.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/picture_sizes.h"
#include "engine/render/texture.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

class EventLog;
class FileUtils;
class Renderer;

// Pictures by asset name, decoded from PNG into premultiplied RGBA on first use. A picture loaded from
// a file is kept while someone else holds it too: releaseUnused() (the director calls it once the
// scene left behind is gone) lets the others go, and a later use loads them again. Pictures made in
// code are kept until removed, as nothing could load them again. A missing or broken file (a picture
// too big for the memory there is, or of another size than the content's own, counts as broken) gives
// a warning and one `missing-file` event, and it is not tried again: in its place comes a placeholder
// of the size the asset folder's PictureSizes table gives it, so what is laid out around it, and any
// control it is, stays where it was; a picture the table does not know gives null.
class TextureCache {
public:
    static TextureCache& shared();

    explicit TextureCache(EventLog* log = nullptr, const FileUtils* files = nullptr);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Pictures from files decode on a worker thread (the default): texture() reads the file and its
    // header, hands the bytes over and returns the picture at its size at once. Whatever needs what
    // its pixels say waits for them, and a frame outside a scene change ends with every picture in
    // (the director calls finishDecoding()), so no result depends on when the worker finishes.
    void setDecodesOnWorker(bool onWorker) { m_decodesOnWorker = onWorker; }
    // Takes the pixels the worker has finished, without waiting; returns the pictures settled now.
    const std::vector<Texture*>& collectDecoded();
    // Waits for every picture still decoding, in the order they were asked for. A file whose data
    // fails after a good header gives a transparent picture of that size and its missing-file report,
    // here at the latest. Given the renderer that will draw them, each picture is made ready for it
    // (uploaded) as soon as it is in, before the next one is waited for: its decoded pixels go at
    // once, so a screen's pictures are never all held decoded, nor beside their GPU copies.
    void finishDecoding(Renderer* uploadTo = nullptr);
    std::size_t decodingCount() const { return m_decoding.size(); }

    // Where a picture the cache lacks comes from: null, with the reason, when there is none. By default
    // (and when set empty) its PNG file in the asset folder; a test may hand out pictures it decoded once.
    using Source = std::function<Texture*(std::string_view name, std::string& problem)>;
    void setSource(Source source) { m_source = std::move(source); }

    // Owned by the cache; retain it to keep it past clear() or releaseUnused().
    Texture* texture(std::string_view name);
    // Keeps a picture made in code under a name, replacing what was there.
    void add(std::string_view name, Texture* texture);
    // True for a picture that loaded (a placeholder does not count).
    bool contains(std::string_view name) const;
    void remove(std::string_view name);
    void clear();
    // Lets go of the pictures loaded from files that only the cache holds: they join the pool of
    // recently released pictures, whose oldest go for good once it holds more than its limit. Returns
    // how many went for good.
    std::size_t releaseUnused();
    // Bytes (4 a pixel) the pool of released pictures may keep, so that a screen shown again soon
    // needs no decoding; 0 (the default) keeps none. Applies at once.
    void setPoolLimit(std::size_t bytes);
    std::size_t poolLimit() const { return m_poolLimit; }
    std::size_t size() const { return m_textures.size(); }

    // What the cached pictures hold: decoded pixels in memory (a picture from a file lets them go once
    // uploaded) and pictures on the GPU (4 bytes a pixel).
    struct Memory {
        std::size_t pictures = 0;
        std::size_t decodedBytes = 0;
        std::size_t gpuBytes = 0;
        // Of those pictures, the ones in the pool of released pictures (4 bytes a pixel).
        std::size_t pooledBytes = 0;
        // Pictures from files on the GPU outside the pool: what they would hold twice if they kept
        // their decoded pixels beside the GPU copy.
        std::size_t uploadedFileBytes = 0;
    };
    Memory memory() const;

    // Any PNG colour type and depth → RGBA8, premultiplied. Null (autoreleased otherwise) for data
    // that is not a PNG, lacks image data or is too large to be a picture of this game.
    static Texture* decodePng(const std::uint8_t* data, std::size_t size, std::string name,
                              std::string* error = nullptr);
    // The same as plain data, touching nothing else (the worker runs it); the pixels go into
    // `storage` when it has the room for them.
    static DecodedPicture decodePicture(const std::uint8_t* data, std::size_t size,
                                        std::vector<std::uint8_t> storage = {});

private:
    // The pixel source of pictures that let their pixels go: the current cache decodes the file again.
    static bool decodeAgain(const Texture& texture, std::vector<std::uint8_t>& rgba);

    EventLog& log();
    const FileUtils& files() const;
    // The loaded picture, or null with the reason.
    RefPtr<Texture> load(std::string_view name, std::optional<PictureSizes::Size> expected,
                         std::string& problem);
    // The asset folder's size of the picture, read with the folder's table on first need.
    std::optional<PictureSizes::Size> expectedSize(std::string_view name);

    EventLog* m_log;
    const FileUtils* m_files;
    Source m_source;
    struct Entry {
        RefPtr<Texture> texture;
        // Given by add(): no file to load it from again.
        bool madeInCode = false;
        // The file could not be used: the texture, if any, is a placeholder.
        bool failed = false;
        // When it joined the pool of released pictures (0: it is not in the pool).
        std::uint64_t pooledAt = 0;
    };
    void trimPool(std::size_t& went);
    // Failed names stay (null or a placeholder) so they are reported and read only once.
    std::map<std::string, Entry, std::less<>> m_textures;
    bool m_decodesOnWorker = true;
    std::vector<RefPtr<Texture>> m_decoding;
    std::vector<Texture*> m_settled;
    // Its worker starts with the first picture handed to it.
    std::unique_ptr<PictureDecoder> m_decoder;
    std::size_t m_poolLimit = 0;
    std::size_t m_pooledBytes = 0;
    std::uint64_t m_poolClock = 0;
    PictureSizes m_sizes;
    // The asset folder m_sizes was read from; none read yet while unset.
    std::optional<std::string> m_sizesFolder;
};

} // namespace stage
