#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/visible_texels.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace stage {

class DecodeJob;
class EventLog;

// A picture in memory: RGBA8 with premultiplied alpha, top row first. The renderer uploads it on
// first use and again whenever the pixels change (the version number says when). A picture decoded
// from a file lets its pixels go once the GPU holds them (setDecodedFromFile): whoever asks for them
// later gets them decoded again from the file, through the pixel source.
class Texture : public Ref {
public:
    // Null when the size does not match the pixel count.
    static Texture* create(int width, int height, std::vector<std::uint8_t> premultipliedRgba,
                           std::string name = {});

    // A picture of a file whose pixels a worker is still decoding (the size is known from the file's
    // header). Whatever needs what the pixels say (the pixels, opacity, visible texels) waits for the
    // worker, so the result never depends on when the worker finishes.
    // A failure is reported to `log` (the shared one when null), which must outlive the decoding.
    static Texture* createDecoding(int width, int height, std::string name, std::shared_ptr<DecodeJob> job,
                                   EventLog* log = nullptr);

    // Pictures alive now, cached or not (a running count, like Ref::liveCount()).
    static std::size_t liveCount() { return s_live; }

    int pixelWidth() const { return m_width; }
    int pixelHeight() const { return m_height; }
    // Pictures are drawn one pixel per design unit.
    Size size() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    const std::string& name() const { return m_name; }
    // NOTE: decodes the picture again when its pixels were let go after an upload; the renderer and
    // tests read them, the frame's hot paths do not.
    const std::vector<std::uint8_t>& pixels() const;
    // Bytes of decoded pixels held in memory now (none once let go after an upload).
    std::size_t pixelBytes() const { return m_pixels.capacity(); }
    std::size_t byteSize() const { return static_cast<std::size_t>(m_width) * m_height * 4; }
    // Every pixel has full alpha (known from the pixels given; an empty picture is not opaque), so
    // drawing it at full opacity needs no blending.
    bool isOpaque() const {
        settle();
        return m_opaque;
    }

    // The part of the picture with any alpha, where drawing it can change a pixel: the whole picture
    // unless its loader found transparent borders (set again when the pixels are replaced).
    const TexelRect& visibleTexels() const {
        settle();
        return m_visible;
    }
    bool hasTransparentBorder() const { return visibleTexels() != TexelRect{0, 0, m_width, m_height}; }
    void setVisibleTexels(const TexelRect& visible);
    // A rectangle of fully opaque texels that may be drawn without blending; empty unless its loader
    // found one (and again once the pixels are replaced).
    const TexelRect& opaqueTexels() const {
        settle();
        return m_opaqueCore;
    }
    void setOpaqueTexels(const TexelRect& core);
    // Every texel alike, and what it is: known for a picture its loader looked at (not for a render
    // target's, which the GPU draws into), forgotten when the pixels are replaced.
    const std::optional<Color4B>& uniformColor() const {
        settle();
        return m_uniform;
    }
    void setUniformColor(std::optional<Color4B> texel) { m_uniform = texel; }

    void replacePixels(std::vector<std::uint8_t> premultipliedRgba);

    // The picture can be decoded again from the file of its name, so its pixels need not stay.
    void setDecodedFromFile(bool fromFile) { m_fromFile = fromFile; }
    bool isDecodedFromFile() const { return m_fromFile; }
    // A picture made in code that can be made again: it lets its pixels go once uploaded, as a file's
    // picture does, and `remake` gives them back when they are asked for (the same size, or the
    // picture turns transparent).
    void setRemake(std::function<std::vector<std::uint8_t>()> remake) { m_remake = std::move(remake); }
    // The renderer has uploaded the current pixels: a picture decoded from a file or one that can be
    // made again lets them go.
    void pixelsUploaded();

    // Its pixels are still being decoded on the worker.
    bool isDecoding() const { return m_decode != nullptr; }
    // Waits for the worker's pixels if they are not in yet; a picture the worker could not decode
    // becomes transparent, reported as a missing file.
    void settle() const {
        if (m_decode)
            finishDecoding();
    }
    // Takes the worker's pixels only if they are in and good, without waiting; true when settled.
    bool settleIfDecoded() const;

    // Decodes a picture of the given name again, into `rgba` (false when it cannot); set by the
    // texture cache, which knows where pictures come from.
    using PixelSource = bool (*)(const Texture& texture, std::vector<std::uint8_t>& rgba);
    static void setPixelSource(PixelSource source);
    std::uint64_t version() const { return m_version; }
    // Never the same for two pictures of a process, as an address may be once the first has gone.
    std::uint64_t serial() const { return m_serial; }

    // Slot for the renderer's GPU object; zero means not uploaded.
    std::uint32_t gpuHandle() const { return m_gpuHandle; }
    std::uint64_t gpuVersion() const { return m_gpuVersion; }
    void setGpuHandle(std::uint32_t handle, std::uint64_t version) {
        m_gpuHandle = handle;
        m_gpuVersion = version;
    }

    // Called when a texture that holds a GPU object dies (set by the renderer that uploaded it).
    using GpuRelease = void (*)(std::uint32_t handle);
    static void setGpuRelease(GpuRelease release);

protected:
    Texture(int width, int height, std::vector<std::uint8_t> pixels, std::string name);
    ~Texture() override;

private:
    static inline std::size_t s_live = 0;
    static inline std::uint64_t s_serials = 0;

    void finishDecoding() const;

    int m_width;
    int m_height;
    // Mutable: pixels() brings back pixels let go after an upload.
    mutable std::vector<std::uint8_t> m_pixels;
    std::string m_name;
    mutable bool m_fromFile = false;
    mutable bool m_opaque = false;
    mutable TexelRect m_visible;
    // Mutable: pixels() that find the file gone make the picture transparent, with no opaque middle.
    mutable TexelRect m_opaqueCore;
    mutable std::optional<Color4B> m_uniform;
    mutable std::shared_ptr<DecodeJob> m_decode;
    std::function<std::vector<std::uint8_t>()> m_remake;
    EventLog* m_decodeLog = nullptr;
    std::uint64_t m_version = 1;
    std::uint64_t m_serial = ++s_serials;
    std::uint32_t m_gpuHandle = 0;
    std::uint64_t m_gpuVersion = 0;
};

} // namespace stage
