#pragma once

#include "engine/base/ref.h"
#include "engine/render/texture.h"

#include <cstdint>

namespace stage {

// An offscreen picture that nodes can be drawn into (the canvas). Its texture starts transparent;
// once the renderer has drawn into it, the GPU copy is the truth and the CPU pixels are not kept in step.
class RenderTarget : public Ref {
public:
    static RenderTarget* create(int width, int height);

    int pixelWidth() const { return m_texture->pixelWidth(); }
    int pixelHeight() const { return m_texture->pixelHeight(); }
    Texture* texture() const { return m_texture.get(); }

    // Slot for the renderer's framebuffer object; zero means not made yet.
    std::uint32_t gpuFramebuffer() const { return m_framebuffer; }
    void setGpuFramebuffer(std::uint32_t framebuffer) { m_framebuffer = framebuffer; }

    // Called when a target that holds a framebuffer dies (set by the renderer that made it).
    using GpuRelease = void (*)(std::uint32_t framebuffer);
    static void setGpuRelease(GpuRelease release);

protected:
    explicit RenderTarget(Texture* texture) : m_texture(texture) {}
    ~RenderTarget() override;

private:
    RefPtr<Texture> m_texture;
    std::uint32_t m_framebuffer = 0;
};

} // namespace stage
