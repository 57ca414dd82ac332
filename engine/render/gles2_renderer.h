#pragma once

#include "engine/render/quad_sampling.h"
#include "engine/render/renderer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace stage {

class FramePacer;

// The GL ES 2 renderer: textured, premultiplied-alpha triangles, batched so that consecutive draws
// with the same texture and blend function go out as one call. Draws in plain white take a smaller
// vertex and a shader without the tint, draws without a texture a shader that samples nothing; opaque
// pictures at full opacity draw with blending off; quads that map texels 1 : 1 onto pixels sample nearest.
// Each of these splits a batch where it changes. Needs a current GL ES 2 context (a window's or an
// OffscreenContext) for its whole life, and only one lives at a time: textures and targets report their death
// to it.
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
    // Frames go to a framebuffer object of this size that this renderer owns (headless runs). Each
    // frame then waits for the one before it to be drawn, so a driver that queues frames (a software
    // rasteriser has no vsync to hold it back) keeps at most two in flight.
    bool useOffscreenFramebuffer(int width, int height);
    int framebufferWidth() const { return m_frameWidth; }
    int framebufferHeight() const { return m_frameHeight; }

    // Sets every piece of GL state the renderer relies on again, after other GL code ran on the
    // context (a frame's start does it too).
    void restoreState();

    // After the context was lost and restored (a browser drops WebGL contexts): every GL object is
    // gone. Forgets them all without deleting (old names may mean another object now) and builds the
    // renderer's own again; each texture and render target uploads again at its next draw, a picture
    // whose decoded pixels were let go decoding them again from its file first. A render target
    // starts transparent. False, with `error`, when the shaders cannot be built on the new context.
    bool restoreContext(std::string* error = nullptr);

    void beginFrame(Size designSize, Color4F clearColor) override;
    void beginFrameWithin(Size designSize, Color4F clearColor, const PixelBox& area) override;
    void endFrame() override;

    void drawQuad(Texture* texture, const Vertex (&quad)[4], BlendFunc blend) override;
    void drawTriangles(Texture* texture, const Vertex* vertices, std::size_t count, BlendFunc blend) override;
    std::size_t prepare(Texture& texture) override;

    void pushTarget(RenderTarget& target, bool clear, Color4F clearColor) override;
    void popTarget() override;
    void clearTarget(RenderTarget& target, Color4F clearColor) override;

    // For a window framebuffer: call before the buffers are swapped.
    bool readFrame(int& width, int& height, std::uint8_t* rgbaOut, std::size_t capacity) override;
    bool readTarget(RenderTarget& target, std::vector<std::uint8_t>& rgbaOut) override;

    int drawCallsThisFrame() const override { return m_drawCalls; }
    // Pixels drawn with blending on, into frames and targets alike, since the renderer was made (for
    // benchmarks of overdraw: blending reads every pixel it writes).
    double blendedPixels() const { return m_blendedPixels; }

    // GL objects that textures and targets hold (for tests of the release hooks).
    std::size_t liveTextureCount() const { return m_textures.size(); }
    std::size_t liveTargetCount() const { return m_targets.size(); }

private:
    enum class Primitive : std::uint8_t { Quads, Triangles };
    // Plain: position and texture coordinates (16 bytes); tinted adds the colour (20 bytes); solid is
    // the tinted vertex drawn in its colour alone, with no picture to sample (draws without a texture).
    enum class Format : std::uint8_t { Plain, Tinted, Solid };
    static Format formatFor(const Texture* texture, bool white) {
        return texture == nullptr ? Format::Solid : white ? Format::Plain : Format::Tinted;
    }
    // The vertex has its colour (20 bytes) and the shader reads it.
    static bool carriesColour(Format format) { return format != Format::Plain; }

    struct Program {
        std::uint32_t id = 0;
        int transformUniform = -1;
        // The transform last given to it; unknown after restoreState.
        std::array<float, 4> transform{};
        bool transformKnown = false;
    };

    struct GpuTexture {
        Texture* texture = nullptr;
        bool nearest = false;
    };

    // Where drawing currently goes: a framebuffer and the design-to-clip mapping.
    struct Surface {
        std::uint32_t framebuffer = 0;
        int width = 0;
        int height = 0;
        std::array<float, 4> transform{};
        PixelMapping pixels;
        // A target whose framebuffer could not be made swallows what is drawn into it.
        bool discard = false;
        // What of it may change (a frame redrawn in part); empty: all of it.
        PixelBox clip;
    };

    Gles2Renderer() = default;
    bool init(std::string* error);
    void startFrame(Size designSize, Color4F clearColor, const PixelBox& clip);

    std::uint32_t textureHandle(Texture* texture);
    std::uint32_t targetFramebuffer(RenderTarget& target);
    bool buildProgram(Format format, std::string* error);
    void prepareBatch(std::uint32_t texture, BlendFunc blend, Primitive primitive, Format format,
                      bool nearest, std::size_t vertices);
    void writeVertices(const Vertex* vertices, std::size_t count);
    void flush();
    void useFormat(Format format);
    void useFilter(std::uint32_t texture, bool nearest);
    void useBlend(BlendFunc blend);
    static void mapPixels(Surface& surface);
    void bindSurface(const Surface& surface);
    void readPixels(std::uint32_t framebuffer, int width, int height, std::uint8_t* out, bool flipRows);
    void deleteFrameFramebuffer();

    static void releaseTexture(std::uint32_t handle);
    static void releaseTarget(std::uint32_t framebuffer);

    Program m_programs[3];
    std::uint32_t m_vertexBuffer = 0;
    std::uint32_t m_quadIndexBuffer = 0;
    std::uint32_t m_whiteTexture = 0;

    std::uint32_t m_frameFramebuffer = 0;
    std::uint32_t m_frameTexture = 0;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    // Set while frames go to the offscreen framebuffer.
    std::unique_ptr<FramePacer> m_pacer;

    Surface m_surface;
    std::vector<Surface> m_surfaceStack;

    // The pending batch, in its format's layout.
    std::vector<float> m_vertexData;
    std::size_t m_vertexCount = 0;
    std::uint32_t m_batchTexture = 0;
    BlendFunc m_batchBlend;
    Primitive m_batchPrimitive = Primitive::Quads;
    Format m_batchFormat = Format::Plain;
    bool m_batchNearest = false;

    // GL state as last set, so unchanged state is not set again.
    std::uint32_t m_boundTexture = 0;
    BlendFunc m_glBlend;
    bool m_glBlending = true;
    int m_glProgram = -1;
    bool m_colorAttribute = false;
    bool m_glScissor = false;

    // Every GL texture and framebuffer handed to a Texture or RenderTarget, to forget them when
    // they die and to clear their slots when this renderer goes first; a texture's filter as set.
    std::unordered_map<std::uint32_t, GpuTexture> m_textures;
    std::unordered_map<std::uint32_t, RenderTarget*> m_targets;

    int m_drawCalls = 0;
    double m_blendedPixels = 0.0;
};

} // namespace stage
