#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/visible_texels.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace stage {

// A picture in memory: RGBA8 with premultiplied alpha, top row first. The renderer uploads it on
// first use and again whenever the pixels change (the version number says when).
class Texture : public Ref {
public:
    // Null when the size does not match the pixel count.
    static Texture* create(int width, int height, std::vector<std::uint8_t> premultipliedRgba,
                           std::string name = {});

    // Pictures alive now, cached or not (a running count, like Ref::liveCount()).
    static std::size_t liveCount() { return s_live; }

    int pixelWidth() const { return m_width; }
    int pixelHeight() const { return m_height; }
    // Pictures are drawn one pixel per design unit.
    Size size() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    const std::string& name() const { return m_name; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    // Every pixel has full alpha (known from the pixels given; an empty picture is not opaque), so
    // drawing it at full opacity needs no blending.
    bool isOpaque() const { return m_opaque; }

    // The part of the picture with any alpha, where drawing it can change a pixel: the whole picture
    // unless its loader found transparent borders (set again when the pixels are replaced).
    const TexelRect& visibleTexels() const { return m_visible; }
    bool hasTransparentBorder() const { return m_visible != TexelRect{0, 0, m_width, m_height}; }
    void setVisibleTexels(const TexelRect& visible);

    void replacePixels(std::vector<std::uint8_t> premultipliedRgba);
    std::uint64_t version() const { return m_version; }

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

    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
    std::string m_name;
    bool m_opaque = false;
    TexelRect m_visible;
    std::uint64_t m_version = 1;
    std::uint32_t m_gpuHandle = 0;
    std::uint64_t m_gpuVersion = 0;
};

} // namespace stage
