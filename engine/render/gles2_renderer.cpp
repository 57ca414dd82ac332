/*
 * Draws quads and triangles with OpenGL ES 2, gathering them into batches in memory. A draw gets
 * its texture's handle, works out blend, vertex format and filter, and joins the pending batch if
 * all of these match; otherwise that batch is flushed first, as one draw call. Fields shadow the
 * GL state so that calls which would change nothing are skipped, which holds only while each GL
 * change is mirrored in them. The pending batch belongs to the surface and pixels current when it
 * was gathered, so switching surface or replacing those pixels must flush first.
 */
#include "engine/render/gles2_renderer.h"

#include "engine/base/log.h"
#include "engine/render/internal/frame_pacer.h"
#include "engine/render/internal/gl_check.h"
#include "engine/render/internal/shaders.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

// NOTE: Mesa's software rasteriser compiles shaders with LLVM, which frees some buffers with free()
// that it got from operator new. Address-sanitizer builds (the CI's) would stop there, in code that
// is not ours, so any program that draws with this renderer tells the sanitizer to let that pass.
// The GL drivers it loads also leave dynamic thread-local blocks the leak checker cannot walk (its
// tracer crashes at exit), so it does not follow them; leaks in our own code are still reported.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
    return "alloc_dealloc_mismatch=0:intercept_tls_get_addr=0";
}
#endif

namespace stage {

namespace {

static_assert(sizeof(Vertex) == 20, "tinted batches are packed 20-byte vertices, copied as they come");
// useFormat passes these offsets to GL: position at 0, texture coordinates after two floats,
// colour after four.
static_assert(offsetof(Vertex, u) == 8 && offsetof(Vertex, color) == 16);

// 65536 vertices keep every quad index within 16 bits.
constexpr std::size_t kMaxVertices = 65536;
// 16384 quads, whose last index is 16383 * 4 + 3 = 65535, the largest a 16-bit index can hold.
constexpr std::size_t kMaxQuads = kMaxVertices / 4;
// Floats per vertex: plain (position, texture coordinates) and tinted (and the colour's four bytes).
constexpr std::size_t kPlainFloats = 4;
// 20 / 4 = 5: the four colour bytes take the room of one float.
constexpr std::size_t kTintedFloats = sizeof(Vertex) / sizeof(float);

// Fixed slots shared by all programs, so the enabled arrays stay right when the program changes.
constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kTexCoordAttribute = 1;
constexpr GLuint kColorAttribute = 2;

// The one renderer that textures and targets report their death to.
Gles2Renderer* g_live = nullptr;

// Returns 0 with the compiler's message in `log` on failure; otherwise the caller has to delete
// the shader.
GLuint compileShader(GLenum kind, const char* source, std::string& log) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char text[512] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        log = text;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Leaves the texture bound without telling m_boundTexture, so callers must set that themselves.
// Null pixels reserve the storage and leave its contents undefined.
void uploadPixels(GLuint texture, int width, int height, const void* pixels) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    STAGE_GL(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels));
}

bool isWhite(Color4B c) {
    return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

// New textures start with linear filtering, which is what the `nearest = false` recorded in
// m_textures stands for.
GLuint makeTexture(int width, int height, const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // NPOT textures in GL ES 2 need clamping and no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    uploadPixels(texture, width, height, pixels);
    return texture;
}

// Row 0 of a GL framebuffer is its bottom row; callers want the top row first.
void flipRows(std::uint8_t* pixels, int width, int height) {
    // Swaps rows from both ends inward; with an odd height the middle row stays where it is.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels + top * stride, pixels + (top + 1) * stride, pixels + bottom * stride);
}

} // namespace

std::unique_ptr<Gles2Renderer> Gles2Renderer::create(std::string* error) {
    // One at a time, because the release hooks are plain functions that find their renderer
    // through g_live.
    if (g_live != nullptr) {
        if (error != nullptr)
            *error = "a GL renderer is already alive";
        return nullptr;
    }
    std::unique_ptr<Gles2Renderer> renderer(new Gles2Renderer());
    // On failure the destructor runs while g_live is still null, so it leaves the hooks alone.
    if (!renderer->init(error))
        return nullptr;
    g_live = renderer.get();
    Texture::setGpuRelease(&Gles2Renderer::releaseTexture);
    RenderTarget::setGpuRelease(&Gles2Renderer::releaseTarget);
    return renderer;
}

// Compiles, links and prepares the program of one vertex format, filling its entry in m_programs.
bool Gles2Renderer::buildProgram(Format format, std::string* error) {
    const bool tinted = carriesColour(format);
    const char* vertexSource = tinted ? shaders::kSpriteVertex : shaders::kPlainVertex;
    const char* fragmentSource = format == Format::Plain   ? shaders::kPlainFragment
                                 : format == Format::Solid ? shaders::kSolidFragment
                                                           : shaders::kSpriteFragment;
    std::string log;
    GLuint vertex = compileShader(GL_VERTEX_SHADER, vertexSource, log);
    // Skipped when the vertex shader failed, so `log` keeps that first message.
    GLuint fragment = vertex != 0 ? compileShader(GL_FRAGMENT_SHADER, fragmentSource, log) : 0;
    if (fragment == 0) {
        if (vertex != 0)
            glDeleteShader(vertex);
        if (error != nullptr)
            *error = "sprite shader: " + log;
        return false;
    }
    Program& program = m_programs[static_cast<int>(format)];
    program.id = glCreateProgram();
    glAttachShader(program.id, vertex);
    glAttachShader(program.id, fragment);
    // Attribute slots take effect at link time, so they must be bound before glLinkProgram.
    glBindAttribLocation(program.id, kPositionAttribute, "a_position");
    glBindAttribLocation(program.id, kTexCoordAttribute, "a_texCoord");
    if (tinted)
        glBindAttribLocation(program.id, kColorAttribute, "a_color");
    glLinkProgram(program.id);
    // The program keeps attached shaders alive; deleting them now lets them go together with it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program.id, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char text[512] = {};
        glGetProgramInfoLog(program.id, sizeof text, nullptr, text);
        if (error != nullptr)
            *error = std::string("sprite shader link: ") + text;
        // The id stays in m_programs, so the destructor deletes the unlinked program.
        return false;
    }
    // glUniform1i acts on the program in use. m_glProgram is not updated here; restoreState resets
    // it at the end of init.
    glUseProgram(program.id);
    program.transformUniform = glGetUniformLocation(program.id, "u_transform");
    // Texture unit 0 is the one restoreState makes active. A program without this uniform yields
    // location -1, which GL ignores.
    glUniform1i(glGetUniformLocation(program.id, "u_texture"), 0);
    return true;
}

bool Gles2Renderer::init(std::string* error) {
    if (!buildProgram(Format::Plain, error) || !buildProgram(Format::Tinted, error) ||
        !buildProgram(Format::Solid, error))
        return false;

    // Sized once for a full batch of the larger format, 65536 * 5 floats, so gathering vertices
    // never reallocates.
    m_vertexData.resize(kMaxVertices * kTintedFloats);
    // Each batch gives it a store of its own (see flush).
    glGenBuffers(1, &m_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);

    // Every quad batch shares one index pattern: (0 1 2) (2 1 3) per quad, in strip order.
    std::vector<std::uint16_t> indices(kMaxQuads * 6);
    for (std::size_t q = 0; q < kMaxQuads; ++q) {
        // Quad 1 has base 4 and gets the indices 4 5 6 6 5 7. The largest base is 65532, so base +
        // 3 still fits.
        const auto base = static_cast<std::uint16_t>(q * 4);
        std::uint16_t* out = &indices[q * 6];
        out[0] = base;
        out[1] = static_cast<std::uint16_t>(base + 1);
        out[2] = static_cast<std::uint16_t>(base + 2);
        out[3] = static_cast<std::uint16_t>(base + 2);
        out[4] = static_cast<std::uint16_t>(base + 1);
        out[5] = static_cast<std::uint16_t>(base + 3);
    }
    glGenBuffers(1, &m_quadIndexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_quadIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);

    // Draws without a texture sample this single texel, so they can share the path of textured
    // ones.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    m_whiteTexture = makeTexture(1, 1, white);
    m_surfaceStack.reserve(8);
    restoreState();
    // Collects errors from the whole setup, including those of restoreState.
    if (reportGlError("Gles2Renderer::init", __FILE__, __LINE__)) {
        if (error != nullptr)
            *error = "GL reported an error while setting up its objects";
        return false;
    }
    return true;
}

// Brings GL and the fields that shadow it back into agreement, whatever else used the context in
// between. It also serves a fresh context, where nothing is bound yet.
void Gles2Renderer::restoreState() {
    // Program, attribute pointers and transform are set again by the next batch.
    m_glProgram = -1;
    // Makes useFormat send the transform again the next time each program is used.
    for (Program& program : m_programs)
        program.transformKnown = false;
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_quadIndexBuffer);
    glEnableVertexAttribArray(kPositionAttribute);
    glEnableVertexAttribArray(kTexCoordAttribute);
    glDisableVertexAttribArray(kColorAttribute);
    m_colorAttribute = false;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
    m_boundTexture = m_whiteTexture;
    glEnable(GL_BLEND);
    m_glBlending = true;
    // Sends the remembered factors rather than fixed ones, so useBlend can go on comparing against
    // m_glBlend.
    glBlendFunc(m_glBlend.src, m_glBlend.dst);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    // Cleared before bindSurface, which turns the scissor back on if the surface has a clip.
    m_glScissor = false;
    bindSurface(m_surface);
}

Gles2Renderer::~Gles2Renderer() {
    // False for a renderer whose init failed: it never became the live one and must not clear
    // another's hooks.
    if (g_live == this) {
        g_live = nullptr;
        // Textures and targets that die later must not call into a renderer that is gone.
        Texture::setGpuRelease(nullptr);
        RenderTarget::setGpuRelease(nullptr);
    }
    // Textures and targets that outlive the renderer upload again on the next one.
    for (auto& [framebuffer, target] : m_targets) {
        target->setGpuFramebuffer(0);
        glDeleteFramebuffers(1, &framebuffer);
    }
    for (auto& [handle, gpu] : m_textures) {
        gpu.texture->setGpuHandle(0, 0);
        glDeleteTextures(1, &handle);
    }
    deleteFrameFramebuffer();
    glDeleteTextures(1, &m_whiteTexture);
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteBuffers(1, &m_quadIndexBuffer);
    for (Program& program : m_programs)
        glDeleteProgram(program.id);
}

// For a context that was lost and replaced. The old names are forgotten, not deleted: in the new
// context the same numbers may name other objects. Textures and targets with their handles at 0
// get new ones on their next use.
bool Gles2Renderer::restoreContext(std::string* error) {
    for (auto& [framebuffer, target] : m_targets)
        target->setGpuFramebuffer(0);
    m_targets.clear();
    for (auto& [handle, gpu] : m_textures)
        gpu.texture->setGpuHandle(0, 0);
    m_textures.clear();
    // Read before the handle is cleared, since it decides whether an offscreen frame has to be
    // rebuilt.
    const bool offscreen = m_frameFramebuffer != 0;
    m_frameFramebuffer = 0;
    m_frameTexture = 0;
    for (Program& program : m_programs)
        program = {};
    m_vertexBuffer = 0;
    m_quadIndexBuffer = 0;
    m_whiteTexture = 0;
    // The pending batch named objects of the old context.
    m_vertexCount = 0;
    m_batchTexture = 0;
    m_boundTexture = 0;
    if (!init(error))
        return false;
    // The size is passed by value, so it survives the call setting both fields to 0 at its start.
    return !offscreen || useOffscreenFramebuffer(m_frameWidth, m_frameHeight);
}

// Called when a texture dies. A handle that is not in m_textures is not this renderer's and is
// left alone.
void Gles2Renderer::releaseTexture(std::uint32_t handle) {
    Gles2Renderer* self = g_live;
    if (self == nullptr || self->m_textures.erase(handle) == 0)
        return;
    // Gathered quads still sample this texture, so they are drawn before it is deleted.
    if (self->m_vertexCount > 0 && self->m_batchTexture == handle)
        self->flush();
    // GL may give the same name to a new texture; a stale value here would make flush skip binding
    // it.
    if (self->m_boundTexture == handle)
        self->m_boundTexture = 0;
    glDeleteTextures(1, &handle);
}

// Called when a target dies. Only the framebuffer goes here; the picture it drew into is released
// as a texture.
void Gles2Renderer::releaseTarget(std::uint32_t framebuffer) {
    Gles2Renderer* self = g_live;
    if (self == nullptr || self->m_targets.erase(framebuffer) == 0)
        return;
    glDeleteFramebuffers(1, &framebuffer);
}

void Gles2Renderer::deleteFrameFramebuffer() {
    if (m_frameFramebuffer == 0)
        return;
    glDeleteFramebuffers(1, &m_frameFramebuffer);
    glDeleteTextures(1, &m_frameTexture);
    // As in releaseTexture, the name may be reused, so the shadow must not keep it.
    if (m_boundTexture == m_frameTexture)
        m_boundTexture = 0;
    m_frameFramebuffer = 0;
    m_frameTexture = 0;
}

// With m_frameFramebuffer at 0 the next frame draws into the window's own framebuffer. Pacing is
// used for offscreen frames only.
void Gles2Renderer::useWindowFramebuffer(int width, int height) {
    deleteFrameFramebuffer();
    m_pacer.reset();
    m_frameWidth = width;
    m_frameHeight = height;
}

bool Gles2Renderer::useOffscreenFramebuffer(int width, int height) {
    deleteFrameFramebuffer();
    m_pacer.reset();
    // Stays 0 until the framebuffer is complete, so after a failure readFrame refuses to read.
    m_frameWidth = 0;
    m_frameHeight = 0;
    if (width <= 0 || height <= 0)
        return false;
    m_frameTexture = makeTexture(width, height, nullptr);
    // makeTexture left the new texture bound.
    m_boundTexture = m_frameTexture;
    glGenFramebuffers(1, &m_frameFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_frameTexture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Checking needed the new framebuffer bound; drawing goes on in the current surface until the
    // next frame starts.
    glBindFramebuffer(GL_FRAMEBUFFER, m_surface.framebuffer);
    if (!complete) {
        deleteFrameFramebuffer();
        return false;
    }
    m_frameWidth = width;
    m_frameHeight = height;
    m_pacer = std::make_unique<FramePacer>();
    return true;
}

void Gles2Renderer::beginFrame(Size designSize, Color4F clearColor) {
    startFrame(designSize, clearColor, {});
}

void Gles2Renderer::beginFrameWithin(Size designSize, Color4F clearColor, const PixelBox& area) {
    // Empty would mean the whole frame; a box of nothing changes nothing.
    startFrame(designSize, clearColor, area.empty() ? PixelBox{0, 0, 1, 1} : area);
}

// Common start of whole and clipped frames; an empty clip means the whole frame.
void Gles2Renderer::startFrame(Size designSize, Color4F clearColor, const PixelBox& clip) {
    // Draws gathered since the last frame go out to the surface they were meant for, before it is
    // replaced.
    flush();
    restoreState();
    m_drawCalls = 0;
    m_surfaceStack.clear();
    m_surface = {};
    m_surface.framebuffer = m_frameFramebuffer;
    m_surface.width = m_frameWidth;
    m_surface.height = m_frameHeight;
    // Keeps the divisions below finite when the design size is zero or negative.
    const float w = designSize.width > 0.0f ? designSize.width : 1.0f;
    const float h = designSize.height > 0.0f ? designSize.height : 1.0f;
    // Scale x, scale y, then offset x, offset y. With a design width of 800, x = 0 gives -1, 400
    // gives 0 and 800 gives 1.
    m_surface.transform = {2.0f / w, 2.0f / h, -1.0f, -1.0f};
    m_surface.clip = clip;
    mapPixels(m_surface);
    // Has to come before the clear: glClear obeys the scissor, so a clipped frame keeps its pixels
    // outside the box.
    bindSurface(m_surface);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Gles2Renderer::endFrame() {
    // Targets left pushed by mistake must not swallow the next frame.
    while (!m_surfaceStack.empty())
        popTarget();
    flush();
    // What comes after the frame (targets, reads) is not clipped.
    m_surface.clip = {};
    if (m_glScissor) {
        glDisable(GL_SCISSOR_TEST);
        m_glScissor = false;
    }
    // Told only after the flush, when the last batch of the frame has been issued.
    if (m_pacer)
        m_pacer->frameIssued();
}

void Gles2Renderer::drawQuad(Texture* texture, const Vertex (&quad)[4], BlendFunc blend) {
    // The target has no usable framebuffer; without this its draws would land on the surface
    // beneath it.
    if (m_surface.discard)
        return;
    // Comes first because it may upload new pixels and flush, and the tests below look at the
    // pending batch.
    const std::uint32_t handle = textureHandle(texture);
    const bool white =
        isWhite(quad[0].color) && isWhite(quad[1].color) && isWhite(quad[2].color) && isWhite(quad[3].color);
    // Tinted corners can still be opaque; it is alpha below 255 that matters here.
    const bool opaqueColours = white || (quad[0].color.a == 255 && quad[1].color.a == 255 &&
                                         quad[2].color.a == 255 && quad[3].color.a == 255);
    const BlendFunc needed = effectiveBlend(blend, texture == nullptr || texture->isOpaque(), opaqueColours);
    if (needed != BlendFunc::disabled())
        m_blendedPixels += quadPixelArea(quad, m_surface.pixels, m_surface.width, m_surface.height);
    const Format format = formatFor(texture, white);
    // The white texture looks the same either way: it keeps the batch's filter. So does a quad that maps
    // texels 1 : 1 onto pixels when the batch it would join samples its picture linearly (sampled at
    // texel centres, both filters give the same pixels), rather than splitting the batch.
    const bool joinsLinear = m_vertexCount > 0 && m_batchTexture == handle && !m_batchNearest &&
                             m_batchBlend == needed && m_batchFormat == format &&
                             m_batchPrimitive == Primitive::Quads;
    // Nearest needs a surface at unit scale and texels that fall exactly on pixels. Other textured
    // quads are sampled linearly.
    const bool nearest =
        texture == nullptr
            ? m_batchNearest
            : !joinsLinear && m_surface.pixels.unitScale() &&
                  mapsTexelsOneToOne(quad, texture->pixelWidth(), texture->pixelHeight(), m_surface.pixels);
    // Must precede writeVertices: it makes room, flushing if needed, and sets the format the
    // vertices are packed in.
    prepareBatch(handle, needed, Primitive::Quads, format, nearest, 4);
    writeVertices(quad, 4);
}

void Gles2Renderer::drawTriangles(Texture* texture, const Vertex* vertices, std::size_t count,
                                  BlendFunc blend) {
    if (m_surface.discard)
        return;
    const std::uint32_t handle = textureHandle(texture);
    // Drops an incomplete last triangle: 7 vertices become 6.
    count -= count % 3;
    // The run is judged as a whole, so one tinted vertex gives all of it the tinted format.
    bool white = true, opaqueColours = true;
    for (std::size_t i = 0; i < count; ++i) {
        white = white && isWhite(vertices[i].color);
        opaqueColours = opaqueColours && vertices[i].color.a == 255;
    }
    const BlendFunc needed = effectiveBlend(blend, texture == nullptr || texture->isOpaque(), opaqueColours);
    // Textured triangles are always sampled linearly.
    const bool nearest = texture == nullptr && m_batchNearest;
    if (needed != BlendFunc::disabled())
        for (std::size_t i = 0; i < count; i += 3)
            m_blendedPixels += trianglePixelArea(vertices + i, m_surface.pixels);
    // A run longer than the buffer goes out in whole triangles.
    constexpr std::size_t kChunk = kMaxVertices - kMaxVertices % 3;
    // 65536 leaves 1 when divided by 3, so a chunk holds 65535 vertices. A run of 69999 goes out
    // as 65535 and then 4464.
    while (count > 0) {
        const std::size_t n = std::min(count, kChunk);
        prepareBatch(handle, needed, Primitive::Triangles, formatFor(texture, white), nearest, n);
        writeVertices(vertices, n);
        vertices += n;
        count -= n;
    }
}

// Appends in the layout of the pending batch. Indexing by m_vertexCount works because all vertices
// of a batch share one format; prepareBatch has already made sure they fit.
void Gles2Renderer::writeVertices(const Vertex* vertices, std::size_t count) {
    if (carriesColour(m_batchFormat)) {
        std::memcpy(&m_vertexData[m_vertexCount * kTintedFloats], vertices, count * sizeof(Vertex));
    } else {
        // Leaves the colour out, which makes 16 bytes a vertex instead of 20.
        float* out = &m_vertexData[m_vertexCount * kPlainFloats];
        for (std::size_t i = 0; i < count; ++i, out += kPlainFloats) {
            out[0] = vertices[i].position.x;
            out[1] = vertices[i].position.y;
            out[2] = vertices[i].u;
            out[3] = vertices[i].v;
        }
    }
    m_vertexCount += count;
}

// Uploads a texture ahead of its first draw and returns its size in bytes, or 0 when there was
// nothing to do. One still decoding is passed over rather than waited for.
std::size_t Gles2Renderer::prepare(Texture& texture) {
    if (texture.isDecoding() || (texture.gpuHandle() != 0 && texture.gpuVersion() == texture.version()))
        return 0;
    textureHandle(&texture);
    return texture.byteSize();
}

// Returns a handle whose pixels are up to date, uploading when the texture has none yet or its
// version has moved on. May flush and may change the bound texture.
std::uint32_t Gles2Renderer::textureHandle(Texture* texture) {
    if (texture == nullptr)
        return m_whiteTexture;
    std::uint32_t handle = texture->gpuHandle();
    if (handle != 0 && texture->gpuVersion() == texture->version())
        return handle;
    // A texture without pixels, such as one only drawn into, gets storage of its size and no
    // contents.
    const void* pixels = texture->pixels().empty() ? nullptr : texture->pixels().data();
    if (handle == 0) {
        handle = makeTexture(texture->pixelWidth(), texture->pixelHeight(), pixels);
        // Registered so that the release hook and useFilter can find it; `false` is the linear
        // filter it was made with.
        m_textures.emplace(handle, GpuTexture{texture, false});
    } else {
        // The pending batch still wants the old pixels.
        if (m_vertexCount > 0 && m_batchTexture == handle)
            flush();
        uploadPixels(handle, texture->pixelWidth(), texture->pixelHeight(), pixels);
    }
    // Both branches left this texture bound, and a flush in between may have bound another.
    m_boundTexture = handle;
    texture->setGpuHandle(handle, texture->version());
    texture->pixelsUploaded();
    return handle;
}

// Makes the target's framebuffer on first use and returns 0 if GL refuses it. A failure is not
// remembered, so the next use tries again.
std::uint32_t Gles2Renderer::targetFramebuffer(RenderTarget& target) {
    if (target.gpuFramebuffer() != 0)
        return target.gpuFramebuffer();
    // Done before the new framebuffer is bound: it may flush, and that batch belongs to the
    // current surface.
    const std::uint32_t texture = textureHandle(target.texture());
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Both outcomes must leave GL on the framebuffer m_surface describes.
    glBindFramebuffer(GL_FRAMEBUFFER, m_surface.framebuffer);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("gl", "render target %dx%d: framebuffer incomplete (0x%04x)", target.pixelWidth(),
            target.pixelHeight(), static_cast<unsigned>(status));
        glDeleteFramebuffers(1, &framebuffer);
        return 0;
    }
    m_targets.emplace(framebuffer, &target);
    target.setGpuFramebuffer(framebuffer);
    return framebuffer;
}

void Gles2Renderer::prepareBatch(std::uint32_t texture, BlendFunc blend, Primitive primitive, Format format,
                                 bool nearest, std::size_t vertices) {
    // One draw call has one texture, blend, primitive, format and filter, so a difference in any
    // ends the batch. So does a full buffer: 65536 vertices and 4 more would pass the limit. A
    // single request must not exceed kMaxVertices itself.
    if (m_vertexCount > 0 &&
        (texture != m_batchTexture || blend != m_batchBlend || primitive != m_batchPrimitive ||
         format != m_batchFormat || nearest != m_batchNearest || m_vertexCount + vertices > kMaxVertices))
        flush();
    m_batchTexture = texture;
    m_batchBlend = blend;
    m_batchPrimitive = primitive;
    m_batchFormat = format;
    m_batchNearest = nearest;
}

// Issues the pending batch as one draw call on the current surface, and does nothing when none is
// pending. It does not bind the framebuffer, so callers must flush before they switch.
void Gles2Renderer::flush() {
    if (m_vertexCount == 0)
        return;
    const std::size_t floats = carriesColour(m_batchFormat) ? kTintedFloats : kPlainFloats;
    // One plain quad takes 4 * 4 * 4 = 64 bytes, a tinted one 80.
    const std::size_t bytes = m_vertexCount * floats * sizeof(float);
    // A fresh store for every batch: a tiled GPU draws the whole frame after it is issued, so
    // writing into a store an earlier draw still reads would make its driver copy the store or wait;
    // given a new one, it keeps the old until those draws are done.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), m_vertexData.data(), GL_STREAM_DRAW);
    useFormat(m_batchFormat);
    // Bound before useFilter, because glTexParameteri changes whichever texture is bound.
    if (m_boundTexture != m_batchTexture) {
        glBindTexture(GL_TEXTURE_2D, m_batchTexture);
        m_boundTexture = m_batchTexture;
    }
    if (m_batchTexture != m_whiteTexture)
        useFilter(m_batchTexture, m_batchNearest);
    useBlend(m_batchBlend);
    // Four vertices make six indices, so 8 vertices draw 12. The null is an offset into the bound
    // index buffer, not a missing pointer.
    if (m_batchPrimitive == Primitive::Quads)
        STAGE_GL(glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_vertexCount / 4 * 6), GL_UNSIGNED_SHORT,
                                nullptr));
    else
        STAGE_GL(glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertexCount)));
    ++m_drawCalls;
    // Only the count is reset; an untextured draw that follows still takes its filter from
    // m_batchNearest.
    m_vertexCount = 0;
}

void Gles2Renderer::useFormat(Format format) {
    const int index = static_cast<int>(format);
    Program& program = m_programs[index];
    if (m_glProgram != index) {
        glUseProgram(program.id);
        m_glProgram = index;
    }
    // Uniforms belong to their program, so each entry remembers the transform it was last sent.
    // Switching program and back on the same surface sends nothing.
    if (!program.transformKnown || program.transform != m_surface.transform) {
        glUniform4fv(program.transformUniform, 1, m_surface.transform.data());
        program.transform = m_surface.transform;
        program.transformKnown = true;
    }
    const bool tinted = carriesColour(format);
    const auto stride = static_cast<GLsizei>((tinted ? kTintedFloats : kPlainFloats) * sizeof(float));
    // With a buffer bound, GL reads the pointer argument as a byte offset into it.
    auto at = [](std::size_t field) { return reinterpret_cast<const void*>(field); };
    glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, stride, at(0));
    glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride, at(2 * sizeof(float)));
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    if (tinted)
        glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              at(offsetof(Vertex, color)));
    // Plain vertices hold no colour, so the array must be off while they are drawn.
    if (m_colorAttribute != tinted) {
        if (tinted)
            glEnableVertexAttribArray(kColorAttribute);
        else
            glDisableVertexAttribArray(kColorAttribute);
        m_colorAttribute = tinted;
    }
}

// Expects the texture to be bound. In GL ES 2 the filter belongs to the texture, so it is
// remembered per texture and only changes are sent.
void Gles2Renderer::useFilter(std::uint32_t texture, bool nearest) {
    auto it = m_textures.find(texture);
    if (it == m_textures.end() || it->second.nearest == nearest)
        return;
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    it->second.nearest = nearest;
}

// Turning blending off leaves the factors in GL untouched, so m_glBlend stays valid and returning
// to the same blend only needs glEnable.
void Gles2Renderer::useBlend(BlendFunc blend) {
    const bool blending = blend != BlendFunc::disabled();
    if (blending != m_glBlending) {
        if (blending)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        m_glBlending = blending;
    }
    if (blending && m_glBlend != blend) {
        glBlendFunc(blend.src, blend.dst);
        m_glBlend = blend;
    }
}

void Gles2Renderer::mapPixels(Surface& surface) {
    // Clip space runs -1..1 over the surface's pixels.
    const float w = static_cast<float>(surface.width), h = static_cast<float>(surface.height);
    // Clip value c lies at pixel (c + 1) / 2 * size, which gives the scale and offset here. A
    // design width of 400 on 800 pixels has scale 2 / 400, so 0.005 * 0.5 * 800 = 2 pixels per
    // unit, with offset 0.
    surface.pixels = {surface.transform[0] * 0.5f * w, surface.transform[1] * 0.5f * h,
                      (surface.transform[2] + 1.0f) * 0.5f * w, (surface.transform[3] + 1.0f) * 0.5f * h};
}

// Points GL at a surface: framebuffer, viewport and clip. Callers must have flushed the batch of
// the surface before it.
void Gles2Renderer::bindSurface(const Surface& surface) {
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
    glViewport(0, 0, surface.width, surface.height);
    if (!surface.clip.empty()) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(surface.clip.x, surface.clip.y, surface.clip.width, surface.clip.height);
    } else if (m_glScissor) {
        glDisable(GL_SCISSOR_TEST);
    }
    m_glScissor = !surface.clip.empty();
}

// Redirects drawing into a target until the matching popTarget; targets may be nested.
void Gles2Renderer::pushTarget(RenderTarget& target, bool clear, Color4F clearColor) {
    flush();
    // Saved even if the target turns out unusable, so that pushes and pops stay paired.
    m_surfaceStack.push_back(m_surface);
    Surface surface;
    surface.framebuffer = targetFramebuffer(target);
    surface.discard = surface.framebuffer == 0;
    surface.width = target.pixelWidth();
    surface.height = target.pixelHeight();
    // Flipped, so the target's texture holds its top row first like every loaded picture.
    surface.transform = {2.0f / static_cast<float>(surface.width), -2.0f / static_cast<float>(surface.height),
                         -1.0f, 1.0f};
    mapPixels(surface);
    m_surface = surface;
    // The framebuffer beneath stays bound; `discard` keeps draws off it.
    if (m_surface.discard)
        return;
    bindSurface(m_surface);
    if (clear) {
        glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void Gles2Renderer::popTarget() {
    // A pop without a push changes nothing.
    if (m_surfaceStack.empty())
        return;
    flush();
    m_surface = m_surfaceStack.back();
    m_surfaceStack.pop_back();
    // Also brings back the clip of the surface beneath, if it had one.
    bindSurface(m_surface);
}

// Clears a target without pushing it, leaving the current surface in place.
void Gles2Renderer::clearTarget(RenderTarget& target, Color4F clearColor) {
    flush();
    const std::uint32_t framebuffer = targetFramebuffer(target);
    if (framebuffer == 0)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The clip belongs to the current surface and would limit this clear as well; bindSurface
    // below turns it on again.
    if (m_glScissor) {
        glDisable(GL_SCISSOR_TEST);
        m_glScissor = false;
    }
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT);
    bindSurface(m_surface);
}

bool Gles2Renderer::readFrame(int& width, int& height, std::uint8_t* rgbaOut, std::size_t capacity) {
    // Set even when the call fails, so a caller with too small a buffer learns the size: 800 x 600
    // needs 1920000 bytes.
    width = m_frameWidth;
    height = m_frameHeight;
    if (width <= 0 || height <= 0 || capacity < static_cast<std::size_t>(width) * height * 4)
        return false;
    // Draws still gathered would otherwise be missing from the picture.
    flush();
    readPixels(m_frameFramebuffer, width, height, rgbaOut, true);
    return true;
}

bool Gles2Renderer::readTarget(RenderTarget& target, std::vector<std::uint8_t>& rgbaOut) {
    // The pending batch may be drawing into this very target.
    flush();
    const std::uint32_t framebuffer = targetFramebuffer(target);
    if (framebuffer == 0)
        return false;
    const int width = target.pixelWidth();
    const int height = target.pixelHeight();
    rgbaOut.resize(static_cast<std::size_t>(width) * height * 4);
    // Targets are drawn flipped, so their rows already come out top first.
    readPixels(framebuffer, width, height, rgbaOut.data(), false);
    return true;
}

// Reads the whole framebuffer as tightly packed RGBA; `out` must hold width * height * 4 bytes. GL
// has to finish the drawing first, so the call can wait.
void Gles2Renderer::readPixels(std::uint32_t framebuffer, int width, int height, std::uint8_t* out,
                               bool flip) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    STAGE_GL(glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out));
    // Later draws rely on the framebuffer of m_surface being the bound one.
    glBindFramebuffer(GL_FRAMEBUFFER, m_surface.framebuffer);
    if (flip)
        flipRows(out, width, height);
}

} // namespace stage
