#include "engine/render/texture_cache.h"

#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/visible_texels.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace stage {

namespace {

// Far beyond any picture of the game; larger claims are refused before anything is allocated.
constexpr std::uint32_t kMaxSide = 4096;
// libpng allocates whatever a chunk's length claims (a 72-byte file can ask for 1.9 GB) before it finds
// the file ends. Refused, it skips the chunk and fails on the missing bytes; no picture of ours needs
// a single block anywhere near this.
constexpr png_alloc_size_t kMaxPngAllocation = 8u << 20;

png_voidp boundedAllocate(png_structp, png_alloc_size_t size) {
    return size <= kMaxPngAllocation ? std::malloc(size) : nullptr;
}

void release(png_structp, png_voidp block) {
    std::free(block);
}

// NOTE: through a plain pointer: the debug and sanitizer builds call and check every vector index,
// which made this loop most of the cost of loading a picture there.
void premultiply(std::vector<std::uint8_t>& rgba) {
    std::uint8_t* pixel = rgba.data();
    std::uint8_t* const end = pixel + rgba.size() / 4 * 4;
    for (; pixel != end; pixel += 4) {
        const unsigned a = pixel[3];
        if (a == 255)
            continue;
        for (int c = 0; c < 3; ++c)
            pixel[c] = static_cast<std::uint8_t>((pixel[c] * a + 127) / 255);
    }
}

std::uint32_t bigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The size a PNG's header gives, for a file whose chunks are all there up to its end marker and
// whose size the decoder accepts; anything else is decoded at once, which reports what is wrong.
bool wholePngSize(const std::uint8_t* data, std::size_t size, int& width, int& height) {
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return false;
    bool header = false;
    for (std::size_t at = 8; size - at >= 12;) {
        const std::uint32_t length = bigEndian(data + at);
        const std::uint8_t* type = data + at + 4;
        if (length > size - at - 12)
            return false;
        if (!header) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13)
                return false;
            const std::uint32_t w = bigEndian(data + at + 8), h = bigEndian(data + at + 12);
            if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
                return false;
            width = static_cast<int>(w);
            height = static_cast<int>(h);
            header = true;
        }
        if (std::memcmp(type, "IEND", 4) == 0)
            return true;
        at += 12 + length;
    }
    return false;
}

struct PngSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
    char message[160];
};

void readBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->size - source->position < count)
        png_error(png, "the file ends early");
    std::memcpy(out, source->data + source->position, count);
    source->position += count;
}

void onError(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->message, sizeof source->message, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// NOTE: libpng reports errors by longjmp. Everything with a destructor lives in the caller, and the
// buffers are sized before any call that can jump back here, so nothing is skipped or left half-built.
// `opaque`: the file has no alpha of its own, so every pixel comes out with alpha 255.
bool readPng(PngSource& source, std::vector<std::uint8_t>& pixels, std::vector<std::uint8_t*>& rows,
             std::uint32_t& width, std::uint32_t& height, bool& opaque) {
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &source, onError, onWarning, nullptr,
                                               boundedAllocate, release);
    if (!png) {
        std::snprintf(source.message, sizeof source.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, readBytes);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);

    int colorType = png_get_color_type(png, info);
    int bitDepth = png_get_bit_depth(png, info);
    // Pixel values are taken as stored: no gamma conversion, so every depth and type means the same.
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (hasTransparency)
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    opaque = !(colorType & PNG_COLOR_MASK_ALPHA) && !hasTransparency;
    if (opaque)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    std::size_t rowBytes = png_get_rowbytes(png, info);
    if (rowBytes != static_cast<std::size_t>(width) * 4)
        png_error(png, "unexpected pixel layout");
    try {
        pixels.resize(rowBytes * height);
        rows.resize(height);
    } catch (const std::bad_alloc&) {
        png_error(png, "not enough memory for its pixels");
    }
    for (std::uint32_t y = 0; y < height; ++y)
        rows[y] = pixels.data() + y * rowBytes;
    // A file whose image data is complete decodes even when what follows it is cut off.
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

std::string otherSize(int width, int height, PictureSizes::Size expected) {
    return std::to_string(width) + " x " + std::to_string(height) + " instead of " +
           std::to_string(expected.width) + " x " + std::to_string(expected.height);
}

// Grey, see-through, with a dark frame: plainly no picture of the game, yet something to find and tap.
Texture* placeholder(PictureSizes::Size size, std::string name) {
    constexpr int kFrame = 3;
    const int w = size.width, h = size.height;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    std::uint8_t* pixel = rgba.data();
    for (int y = 0; y < h; ++y) {
        const bool edgeRow = y < kFrame || y >= h - kFrame;
        for (int x = 0; x < w; ++x, pixel += 4) {
            const bool edge = edgeRow || x < kFrame || x >= w - kFrame;
            // Premultiplied: grey 128 at alpha 160, the frame grey 48 opaque.
            const std::uint8_t grey = edge ? 48 : 80;
            pixel[0] = pixel[1] = pixel[2] = grey;
            pixel[3] = edge ? 255 : 160;
        }
    }
    return Texture::create(w, h, std::move(rgba), std::move(name));
}

} // namespace

TextureCache::TextureCache(EventLog* log, const FileUtils* files) : m_log(log), m_files(files) {
    Texture::setPixelSource(&TextureCache::decodeAgain);
}

TextureCache::~TextureCache() {
    finishDecoding();
}

const std::vector<Texture*>& TextureCache::collectDecoded() {
    m_settled.clear();
    std::erase_if(m_decoding, [this](const RefPtr<Texture>& texture) {
        const bool wasDecoding = texture->isDecoding();
        if (!texture->settleIfDecoded())
            return false;
        if (wasDecoding)
            m_settled.push_back(texture.get());
        return true;
    });
    return m_settled;
}

void TextureCache::finishDecoding(Renderer* uploadTo) {
    for (const RefPtr<Texture>& texture : m_decoding) {
        texture->settle();
        if (uploadTo)
            uploadTo->prepare(*texture);
    }
    m_decoding.clear();
}

bool TextureCache::decodeAgain(const Texture& texture, std::vector<std::uint8_t>& rgba) {
    TextureCache& cache = shared();
    std::string problem = "no such file";
    RefPtr<Texture> again;
    if (auto bytes = cache.files().readAsset(texture.name(), &problem))
        again = decodePng(bytes->data(), bytes->size(), texture.name(), &problem);
    if (!again || again->pixelWidth() != texture.pixelWidth() ||
        again->pixelHeight() != texture.pixelHeight()) {
        if (again)
            problem = "its size changed";
        stage::log("texture", "cannot decode picture \"%s\" again: %s", texture.name().c_str(),
                   problem.c_str());
        return false;
    }
    rgba = again->pixels();
    return true;
}

EventLog& TextureCache::log() {
    return m_log ? *m_log : EventLog::shared();
}

const FileUtils& TextureCache::files() const {
    return m_files ? *m_files : FileUtils::shared();
}

DecodedPicture TextureCache::decodePicture(const std::uint8_t* data, std::size_t size,
                                           std::vector<std::uint8_t> storage) {
    DecodedPicture out;
    std::vector<std::uint8_t*> rows;
    PngSource source{data, size, 0, {}};
    std::uint32_t width = 0, height = 0;
    bool opaque = false;
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        out.error = "not a PNG";
        return out;
    }
    out.pixels = std::move(storage);
    if (!readPng(source, out.pixels, rows, width, height, opaque)) {
        out.error = source.message;
        out.pixels = {};
        return out;
    }
    // Opaque pixels are their own premultiplied values.
    if (!opaque)
        premultiply(out.pixels);
    out.ok = true;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.opaque = everyTexelOpaque(out.pixels.data(), out.pixels.size());
    out.visible = {0, 0, out.width, out.height};
    out.uniform = everyTexelAlike(out.pixels.data(), out.pixels.size());
    // Transparent borders are trimmed from what is drawn, so they cost no fill.
    if (!opaque && !out.opaque) {
        out.visible = visibleTexels(out.pixels.data(), out.width, out.height);
        out.opaqueCore = opaqueTexels(out.pixels.data(), out.width, out.height, out.visible);
    }
    return out;
}

Texture* TextureCache::decodePng(const std::uint8_t* data, std::size_t size, std::string name,
                                 std::string* error) {
    DecodedPicture decoded = decodePicture(data, size);
    if (!decoded.ok) {
        if (error)
            *error = decoded.error;
        return nullptr;
    }
    Texture* texture =
        Texture::create(decoded.width, decoded.height, std::move(decoded.pixels), std::move(name));
    if (texture != nullptr) {
        texture->setVisibleTexels(decoded.visible);
        texture->setOpaqueTexels(decoded.opaqueCore);
        texture->setUniformColor(decoded.uniform);
    }
    return texture;
}

Texture* TextureCache::texture(std::string_view name) {
    if (auto it = m_textures.find(name); it != m_textures.end()) {
        // A log that was reset since still hears of the missing file once.
        if (it->second.failed)
            log().recordMissingFile(name);
        if (it->second.pooledAt != 0) {
            it->second.pooledAt = 0;
            m_pooledBytes -= it->second.texture->byteSize();
        }
        return it->second.texture.get();
    }
    const std::optional<PictureSizes::Size> expected = expectedSize(name);
    std::string problem = "no such file";
    RefPtr<Texture> loaded = load(name, expected, problem);
    const bool failed = !loaded;
    if (failed && log().recordMissingFile(name))
        stage::log("texture", "cannot load picture \"%s\": %s", std::string(name).c_str(), problem.c_str());
    if (failed && expected) {
        try {
            loaded = placeholder(*expected, std::string(name));
        } catch (const std::bad_alloc&) {
            stage::log("texture", "not enough memory for a placeholder of \"%s\"", std::string(name).c_str());
        }
    }
    Texture* result = loaded.get();
    m_textures.emplace(std::string(name), Entry{std::move(loaded), false, failed});
    return result;
}

RefPtr<Texture> TextureCache::load(std::string_view name, std::optional<PictureSizes::Size> expected,
                                   std::string& problem) {
    RefPtr<Texture> loaded;
    try {
        if (m_source)
            loaded = m_source(name, problem);
        else if (auto bytes = files().readAsset(name, &problem)) {
            int width = 0, height = 0;
            if (m_decodesOnWorker && wholePngSize(bytes->data(), bytes->size(), width, height)) {
                if (expected && (width != expected->width || height != expected->height)) {
                    problem = otherSize(width, height, *expected);
                    return nullptr;
                }
                if (!m_decoder)
                    m_decoder = std::make_unique<PictureDecoder>(&TextureCache::decodePicture);
                // Reserved here, untouched: the worker writes the pixels into this thread's heap.
                std::vector<std::uint8_t> storage;
                storage.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
                loaded =
                    Texture::createDecoding(width, height, std::string(name),
                                            m_decoder->decode(std::move(*bytes), std::move(storage)), m_log);
                m_decoding.emplace_back(loaded.get());
            } else {
                loaded = decodePng(bytes->data(), bytes->size(), std::string(name), &problem);
            }
            if (loaded)
                loaded->setDecodedFromFile(true);
        }
    } catch (const std::bad_alloc&) {
        problem = "not enough memory for it";
        return nullptr;
    }
    // Laid out for its own size, another one would put what is placed on it anywhere.
    if (loaded && expected &&
        (loaded->pixelWidth() != expected->width || loaded->pixelHeight() != expected->height)) {
        problem = otherSize(loaded->pixelWidth(), loaded->pixelHeight(), *expected);
        return nullptr;
    }
    return loaded;
}

std::optional<PictureSizes::Size> TextureCache::expectedSize(std::string_view name) {
    const std::string& folder = files().assetFolder();
    if (m_sizesFolder != folder) {
        m_sizesFolder = folder;
        m_sizes = {};
        std::string problem;
        try {
            if (auto bytes = files().readAsset(PictureSizes::kFileName, &problem)) {
                std::vector<int> badLines;
                m_sizes = PictureSizes::read(
                    std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &badLines);
                if (!badLines.empty())
                    stage::log(
                        "texture", "%s: %zu line(s) not \"width height name\", the first line %d; left out",
                        std::string(PictureSizes::kFileName).c_str(), badLines.size(), badLines.front());
            }
        } catch (const std::bad_alloc&) {
            m_sizes = {};
        }
    }
    return m_sizes.find(name);
}

void TextureCache::add(std::string_view name, Texture* texture) {
    remove(name);
    m_textures.emplace(std::string(name), Entry{RefPtr<Texture>(texture), true});
}

bool TextureCache::contains(std::string_view name) const {
    auto it = m_textures.find(name);
    return it != m_textures.end() && it->second.texture && !it->second.failed;
}

void TextureCache::remove(std::string_view name) {
    if (auto it = m_textures.find(name); it != m_textures.end()) {
        if (it->second.pooledAt != 0)
            m_pooledBytes -= it->second.texture->byteSize();
        m_textures.erase(it);
    }
}

void TextureCache::clear() {
    finishDecoding();
    m_textures.clear();
    m_pooledBytes = 0;
}

TextureCache::Memory TextureCache::memory() const {
    Memory memory;
    for (const auto& [name, entry] : m_textures) {
        if (!entry.texture)
            continue;
        ++memory.pictures;
        memory.decodedBytes += entry.texture->pixelBytes();
        if (entry.texture->gpuHandle() == 0)
            continue;
        memory.gpuBytes += entry.texture->byteSize();
        if (entry.texture->isDecodedFromFile() && entry.pooledAt == 0)
            memory.uploadedFileBytes += entry.texture->byteSize();
    }
    memory.pooledBytes = m_pooledBytes;
    return memory;
}

void TextureCache::setPoolLimit(std::size_t bytes) {
    m_poolLimit = bytes;
    std::size_t went = 0;
    trimPool(went);
}

void TextureCache::trimPool(std::size_t& went) {
    // The oldest first; a pool holds a few dozen pictures, so a scan finds it.
    while (m_pooledBytes > m_poolLimit) {
        auto oldest = m_textures.end();
        for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
            if (it->second.pooledAt != 0 &&
                (oldest == m_textures.end() || it->second.pooledAt < oldest->second.pooledAt))
                oldest = it;
        }
        m_pooledBytes -= oldest->second.texture->byteSize();
        m_textures.erase(oldest);
        ++went;
    }
}

std::size_t TextureCache::releaseUnused() {
    // Settled pictures leave the decoding list, and so do those only the cache and the list hold:
    // they settle first, so a broken one is still reported.
    std::erase_if(m_decoding, [](const RefPtr<Texture>& texture) {
        if (texture->isDecoding() && texture->referenceCount() > 2)
            return false;
        texture->settle();
        return true;
    });
    std::size_t went = 0;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        Entry& entry = it->second;
        if (!entry.texture || entry.madeInCode || entry.failed || entry.pooledAt != 0 ||
            entry.texture->referenceCount() != 1) {
            ++it;
            continue;
        }
        const std::size_t bytes = entry.texture->byteSize();
        if (bytes > m_poolLimit) {
            it = m_textures.erase(it);
            ++went;
            continue;
        }
        entry.pooledAt = ++m_poolClock;
        m_pooledBytes += bytes;
        ++it;
    }
    trimPool(went);
    return went;
}

} // namespace stage
