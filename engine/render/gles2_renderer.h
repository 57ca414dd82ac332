#pragma once

#include "engine/render/renderer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace stage {

// The GL ES 2 renderer: one shader for textured, tinted, premultiplied-alpha triangles, batched so
// that consecutive draws with the same texture and blend function go out as one call.
// Needs a current GL ES 2 context (a window's or an OffscreenContext) for its whole life, and only
// one lives at a time: textures and targets report their death to it.
class Gles2Renderer final : public Renderer {
public:
    // Null (with `error` set) when the shader cannot be built on the current context or another
    // GL renderer is alive.
    static std::unique_ptr<Gles2Renderer> create(std::string* error = nullptr);
    ~Gles2Renderer() override;

    Gles2Renderer(const Gles2Renderer&) = delete;
    Gles2Renderer& operator=(const Gles2Renderer&) = delete;

    // Frames go to the window's framebuffer, of this size in pixels (call again on resize).
    void useWindowFramebuffer(int width, int height);
    // Frames go to a framebuffer object of this size that this renderer owns (headless runs).
    bool useOffscreenFramebuffer(int width, int height);
    int framebufferWidth() const { return m_frameWidth; }
    int framebufferHeight() const { return m_frameHeight; }

    // Sets every piece of GL state the renderer relies on again, after other GL code ran on the
    // context (a frame's start does it too).
    void restoreState();

    void beginFrame(Size designSize, Color4F clearColor) override;
    void endFrame() override;

    void drawQuad(Texture* texture, const Vertex (&quad)[4], BlendFunc blend) override;
    void drawTriangles(Texture* texture, const Vertex* vertices, std::size_t count, BlendFunc blend) override;

    void pushTarget(RenderTarget& target, bool clear, Color4F clearColor) override;
    void popTarget() override;
    void clearTarget(RenderTarget& target, Color4F clearColor) override;

    // For a window framebuffer: call before the buffers are swapped.
    bool readFrame(int& width, int& height, std::uint8_t* rgbaOut, std::size_t capacity) override;
    bool readTarget(RenderTarget& target, std::vector<std::uint8_t>& rgbaOut) override;

    int drawCallsThisFrame() const override { return m_drawCalls; }

    // GL objects that textures and targets hold (for tests of the release hooks).
    std::size_t liveTextureCount() const { return m_textures.size(); }
    std::size_t liveTargetCount() const { return m_targets.size(); }

private:
    enum class Primitive : std::uint8_t { Quads, Triangles };

    // Where drawing currently goes: a framebuffer and the design-to-clip mapping.
    struct Surface {
        std::uint32_t framebuffer = 0;
        int width = 0;
        int height = 0;
        std::array<float, 4> transform{};
        // A target whose framebuffer could not be made swallows what is drawn into it.
        bool discard = false;
    };

    Gles2Renderer() = default;
    bool init(std::string* error);

    std::uint32_t textureHandle(Texture* texture);
    std::uint32_t targetFramebuffer(RenderTarget& target);
    void prepareBatch(std::uint32_t texture, BlendFunc blend, Primitive primitive, std::size_t vertices);
    void flush();
    void bindSurface(const Surface& surface);
    void readPixels(std::uint32_t framebuffer, int width, int height, std::uint8_t* out, bool flipRows);
    void deleteFrameFramebuffer();

    static void releaseTexture(std::uint32_t handle);
    static void releaseTarget(std::uint32_t framebuffer);

    std::uint32_t m_program = 0;
    int m_transformUniform = -1;
    std::uint32_t m_vertexBuffer = 0;
    std::uint32_t m_quadIndexBuffer = 0;
    std::uint32_t m_whiteTexture = 0;

    std::uint32_t m_frameFramebuffer = 0;
    std::uint32_t m_frameTexture = 0;
    int m_frameWidth = 0;
    int m_frameHeight = 0;

    Surface m_surface;
    std::vector<Surface> m_surfaceStack;

    // The pending batch.
    std::vector<Vertex> m_vertices;
    std::size_t m_vertexCount = 0;
    std::uint32_t m_batchTexture = 0;
    BlendFunc m_batchBlend;
    Primitive m_batchPrimitive = Primitive::Quads;

    // GL state as last set, so unchanged state is not set again.
    std::uint32_t m_boundTexture = 0;
    BlendFunc m_glBlend;

    // Every GL texture and framebuffer handed to a Texture or RenderTarget, to forget them when
    // they die and to clear their slots when this renderer goes first.
    std::unordered_map<std::uint32_t, Texture*> m_textures;
    std::unordered_map<std::uint32_t, RenderTarget*> m_targets;

    int m_drawCalls = 0;
};

} // namespace stage
