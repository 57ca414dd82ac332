/*
 * Builds offscreen targets over a transparent texture and hands a dying target's framebuffer to a
 * release callback shared by all targets.
 */
#include "engine/render/render_target.h"

#include <algorithm>

namespace stage {

namespace {
RenderTarget::GpuRelease g_gpuRelease = nullptr;
}

RenderTarget* RenderTarget::create(int width, int height) {
    // Sizes below 1 become 1, so the buffer holds at least one pixel and matches the texture's
    // size.
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<std::uint8_t> transparent(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                          4);
    return autoreleased(new RenderTarget(Texture::create(width, height, std::move(transparent))));
}

RenderTarget::~RenderTarget() {
    if (m_framebuffer != 0 && g_gpuRelease)
        g_gpuRelease(m_framebuffer);
}

void RenderTarget::setGpuRelease(GpuRelease release) {
    g_gpuRelease = release;
}

} // namespace stage
