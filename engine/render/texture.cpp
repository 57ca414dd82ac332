/*
 * Carries a picture's pixels through their life: handed over at creation or taken from a decode
 * job on first need, let go after an upload, and brought back by pixels() when asked for. What is
 * known about the pixels (opacity, visible part, opaque core, uniform colour) has to change
 * together with them, or draws would skip blending or trim wrongly. The GPU release and the pixel
 * source are process-wide hooks shared by all textures.
 */
#include "engine/render/texture.h"

#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/platform/freed_memory.h"
#include "engine/render/picture_decoder.h"

#include <algorithm>

namespace stage {

namespace {

Texture::GpuRelease g_gpuRelease = nullptr;
Texture::PixelSource g_pixelSource = nullptr;

} // namespace

Texture* Texture::create(int width, int height, std::vector<std::uint8_t> premultipliedRgba,
                         std::string name) {
    // The product is taken in size_t, so large sides do not overflow int. A side of zero passes
    // with an empty vector.
    if (width < 0 || height < 0 ||
        premultipliedRgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return nullptr;
    return autoreleased(new Texture(width, height, std::move(premultipliedRgba), std::move(name)));
}

Texture* Texture::createDecoding(int width, int height, std::string name, std::shared_ptr<DecodeJob> job,
                                 EventLog* log) {
    if (width < 0 || height < 0 || !job)
        return nullptr;
    Texture* texture = autoreleased(new Texture(width, height, {}, std::move(name)));
    texture->m_fromFile = true;
    texture->m_decode = std::move(job);
    texture->m_decodeLog = log;
    return texture;
}

bool Texture::settleIfDecoded() const {
    // isDone() comes first so that wait() is not reached while the worker is busy. A failed decode
    // stays pending and returns false here; settle() is what reports it.
    if (m_decode && m_decode->isDone() && m_decode->wait().ok)
        finishDecoding();
    return !m_decode;
}

void Texture::finishDecoding() const {
    // Moving the job out empties m_decode, so the picture counts as settled from here on, while
    // the local pointer keeps the decoded result alive until the end.
    std::shared_ptr<DecodeJob> job = std::move(m_decode);
    DecodedPicture& decoded = job->wait();
    // The size was given out before the pixels were known, so a result of another size cannot be
    // taken over.
    if (decoded.ok && decoded.width == m_width && decoded.height == m_height &&
        decoded.pixels.size() == byteSize()) {
        m_pixels = std::move(decoded.pixels);
        m_opaque = decoded.opaque;
        m_visible = decoded.visible;
        m_opaqueCore = decoded.opaqueCore;
        m_uniform = decoded.uniform;
        return;
    }
    // The header promised a picture the data did not hold: shown as nothing, reported as missing.
    m_pixels.assign(byteSize(), 0);
    m_opaque = false;
    m_visible = {};
    m_opaqueCore = {};
    // No longer a file's picture, so pixelsUploaded() keeps these transparent pixels instead of
    // letting them go and having the broken file decoded again.
    m_fromFile = false;
    EventLog& report = m_decodeLog ? *m_decodeLog : EventLog::shared();
    if (report.recordMissingFile(m_name))
        log("texture", "cannot load picture \"%s\": %s", m_name.c_str(),
            decoded.ok ? "its size differs from its header" : decoded.error.c_str());
}

// The opacity check reads m_pixels, not the moved-from parameter; this relies on m_pixels being
// declared before m_opaque in the class.
Texture::Texture(int width, int height, std::vector<std::uint8_t> pixels, std::string name)
    : m_width(width), m_height(height), m_pixels(std::move(pixels)), m_name(std::move(name)),
      m_opaque(everyTexelOpaque(m_pixels.data(), m_pixels.size())), m_visible{0, 0, width, height} {
    ++s_live;
}

Texture::~Texture() {
    --s_live;
    if (m_gpuHandle != 0 && g_gpuRelease)
        g_gpuRelease(m_gpuHandle);
    // The capacity is read before the swap, which leaves m_pixels empty. Swapping with a fresh
    // vector gives the memory back, where clear() would keep it.
    const std::size_t pixelBytes = m_pixels.capacity();
    std::vector<std::uint8_t>().swap(m_pixels);
    FreedMemory::noteFreed(pixelBytes);
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    settle();
    if (m_pixels.size() == byteSize())
        return m_pixels;
    std::vector<std::uint8_t> again;
    // A remake function takes precedence over the file. With neither, the buffer stays empty and
    // fails the size check below.
    if (m_remake)
        again = m_remake();
    else if (g_pixelSource && !g_pixelSource(*this, again))
        again.clear();
    if (again.size() != byteSize()) {
        // The file went or changed since: a transparent picture of the same size, never a short buffer.
        again.assign(byteSize(), 0);
        m_opaque = false;
        // Nothing of it may then be drawn without blending, nor as the colour it had.
        m_opaqueCore = {};
        m_uniform.reset();
    }
    m_pixels = std::move(again);
    return m_pixels;
}

void Texture::pixelsUploaded() {
    // While a decode is pending there is nothing to let go. A picture made in code without a
    // remake keeps its pixels, as nothing could bring them back.
    if ((m_fromFile || m_remake) && !m_decode) {
        const std::size_t bytes = m_pixels.capacity();
        std::vector<std::uint8_t>().swap(m_pixels);
        FreedMemory::noteFreed(bytes);
    }
}

void Texture::setPixelSource(PixelSource source) {
    g_pixelSource = source;
}

void Texture::replacePixels(std::vector<std::uint8_t> premultipliedRgba) {
    if (premultipliedRgba.size() != byteSize())
        return;
    // A pending decode is finished first; left pending, it would later overwrite the new pixels
    // with the file's.
    settle();
    m_pixels = std::move(premultipliedRgba);
    // These pixels are no longer the file's or the remake's: they stay.
    m_fromFile = false;
    m_remake = nullptr;
    m_opaque = everyTexelOpaque(m_pixels.data(), m_pixels.size());
    m_visible = {0, 0, m_width, m_height};
    m_opaqueCore = {};
    m_uniform.reset();
    // The version now differs from the one stored with the GPU handle, which tells the renderer to
    // upload again.
    ++m_version;
}

void Texture::setVisibleTexels(const TexelRect& visible) {
    // Kept inside the picture; an empty rectangle means nothing of it shows.
    const int left = std::clamp(visible.x, 0, m_width), top = std::clamp(visible.y, 0, m_height);
    // The right edge is measured from the unclamped x, so a part cut off on the left is not added
    // on the right: x = -10 and width 30 on a 100 wide picture give left 0, right 20.
    const int right = std::clamp(visible.x + std::max(visible.width, 0), left, m_width);
    const int bottom = std::clamp(visible.y + std::max(visible.height, 0), top, m_height);
    m_visible = {left, top, right - left, bottom - top};
}

void Texture::setOpaqueTexels(const TexelRect& core) {
    const bool inside =
        core.x >= 0 && core.y >= 0 && core.x + core.width <= m_width && core.y + core.height <= m_height;
    // Unlike the visible part, a rectangle reaching outside the picture is dropped whole, not
    // clipped; an empty core only means that no part is known to be opaque.
    m_opaqueCore = inside && !core.empty() ? core : TexelRect{};
}

void Texture::setGpuRelease(GpuRelease release) {
    g_gpuRelease = release;
}

} // namespace stage
