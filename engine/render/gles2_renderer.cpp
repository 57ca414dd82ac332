#include "engine/render/gles2_renderer.h"

#include "engine/base/log.h"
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

static_assert(sizeof(Vertex) == 20, "the vertex buffer layout below assumes packed 20-byte vertices");
static_assert(offsetof(Vertex, u) == 8 && offsetof(Vertex, color) == 16);

// 65536 vertices keep every quad index within 16 bits.
constexpr std::size_t kMaxVertices = 65536;
constexpr std::size_t kMaxQuads = kMaxVertices / 4;

constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kTexCoordAttribute = 1;
constexpr GLuint kColorAttribute = 2;

// The one renderer that textures and targets report their death to.
Gles2Renderer* g_live = nullptr;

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

void uploadPixels(GLuint texture, int width, int height, const void* pixels) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    STAGE_GL(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels));
}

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
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels + top * stride, pixels + (top + 1) * stride, pixels + bottom * stride);
}

} // namespace

std::unique_ptr<Gles2Renderer> Gles2Renderer::create(std::string* error) {
    if (g_live != nullptr) {
        if (error != nullptr)
            *error = "a GL renderer is already alive";
        return nullptr;
    }
    std::unique_ptr<Gles2Renderer> renderer(new Gles2Renderer());
    if (!renderer->init(error))
        return nullptr;
    g_live = renderer.get();
    Texture::setGpuRelease(&Gles2Renderer::releaseTexture);
    RenderTarget::setGpuRelease(&Gles2Renderer::releaseTarget);
    return renderer;
}

bool Gles2Renderer::init(std::string* error) {
    std::string log;
    GLuint vertex = compileShader(GL_VERTEX_SHADER, shaders::kSpriteVertex, log);
    GLuint fragment = vertex != 0 ? compileShader(GL_FRAGMENT_SHADER, shaders::kSpriteFragment, log) : 0;
    if (fragment == 0) {
        if (vertex != 0)
            glDeleteShader(vertex);
        if (error != nullptr)
            *error = "sprite shader: " + log;
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    glBindAttribLocation(m_program, kPositionAttribute, "a_position");
    glBindAttribLocation(m_program, kTexCoordAttribute, "a_texCoord");
    glBindAttribLocation(m_program, kColorAttribute, "a_color");
    glLinkProgram(m_program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char text[512] = {};
        glGetProgramInfoLog(m_program, sizeof text, nullptr, text);
        if (error != nullptr)
            *error = std::string("sprite shader link: ") + text;
        return false;
    }
    glUseProgram(m_program);
    m_transformUniform = glGetUniformLocation(m_program, "u_transform");
    glUniform1i(glGetUniformLocation(m_program, "u_texture"), 0);

    m_vertices.resize(kMaxVertices);
    glGenBuffers(1, &m_vertexBuffer);

    // Every quad batch shares one index pattern: (0 1 2) (2 1 3) per quad, in strip order.
    std::vector<std::uint16_t> indices(kMaxQuads * 6);
    for (std::size_t q = 0; q < kMaxQuads; ++q) {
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

    const std::uint8_t white[4] = {255, 255, 255, 255};
    m_whiteTexture = makeTexture(1, 1, white);
    m_surfaceStack.reserve(8);
    restoreState();
    return !reportGlError("Gles2Renderer::init", __FILE__, __LINE__);
}

void Gles2Renderer::restoreState() {
    glUseProgram(m_program);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_quadIndexBuffer);
    glEnableVertexAttribArray(kPositionAttribute);
    glEnableVertexAttribArray(kTexCoordAttribute);
    glEnableVertexAttribArray(kColorAttribute);
    glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
    m_boundTexture = m_whiteTexture;
    glEnable(GL_BLEND);
    glBlendFunc(m_glBlend.src, m_glBlend.dst);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    bindSurface(m_surface);
}

Gles2Renderer::~Gles2Renderer() {
    if (g_live == this) {
        g_live = nullptr;
        Texture::setGpuRelease(nullptr);
        RenderTarget::setGpuRelease(nullptr);
    }
    // Textures and targets that outlive the renderer upload again on the next one.
    for (auto& [framebuffer, target] : m_targets) {
        target->setGpuFramebuffer(0);
        glDeleteFramebuffers(1, &framebuffer);
    }
    for (auto& [handle, texture] : m_textures) {
        texture->setGpuHandle(0, 0);
        glDeleteTextures(1, &handle);
    }
    deleteFrameFramebuffer();
    glDeleteTextures(1, &m_whiteTexture);
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteBuffers(1, &m_quadIndexBuffer);
    glDeleteProgram(m_program);
}

void Gles2Renderer::releaseTexture(std::uint32_t handle) {
    Gles2Renderer* self = g_live;
    if (self == nullptr || self->m_textures.erase(handle) == 0)
        return;
    if (self->m_vertexCount > 0 && self->m_batchTexture == handle)
        self->flush();
    if (self->m_boundTexture == handle)
        self->m_boundTexture = 0;
    glDeleteTextures(1, &handle);
}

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
    if (m_boundTexture == m_frameTexture)
        m_boundTexture = 0;
    m_frameFramebuffer = 0;
    m_frameTexture = 0;
}

void Gles2Renderer::useWindowFramebuffer(int width, int height) {
    deleteFrameFramebuffer();
    m_frameWidth = width;
    m_frameHeight = height;
}

bool Gles2Renderer::useOffscreenFramebuffer(int width, int height) {
    deleteFrameFramebuffer();
    m_frameWidth = 0;
    m_frameHeight = 0;
    if (width <= 0 || height <= 0)
        return false;
    m_frameTexture = makeTexture(width, height, nullptr);
    m_boundTexture = m_frameTexture;
    glGenFramebuffers(1, &m_frameFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_frameTexture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, m_surface.framebuffer);
    if (!complete) {
        deleteFrameFramebuffer();
        return false;
    }
    m_frameWidth = width;
    m_frameHeight = height;
    return true;
}

void Gles2Renderer::beginFrame(Size designSize, Color4F clearColor) {
    flush();
    restoreState();
    m_drawCalls = 0;
    m_surfaceStack.clear();
    m_surface = {};
    m_surface.framebuffer = m_frameFramebuffer;
    m_surface.width = m_frameWidth;
    m_surface.height = m_frameHeight;
    const float w = designSize.width > 0.0f ? designSize.width : 1.0f;
    const float h = designSize.height > 0.0f ? designSize.height : 1.0f;
    m_surface.transform = {2.0f / w, 2.0f / h, -1.0f, -1.0f};
    bindSurface(m_surface);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Gles2Renderer::endFrame() {
    // Targets left pushed by mistake must not swallow the next frame.
    while (!m_surfaceStack.empty())
        popTarget();
    flush();
}

void Gles2Renderer::drawQuad(Texture* texture, const Vertex (&quad)[4], BlendFunc blend) {
    if (m_surface.discard)
        return;
    prepareBatch(textureHandle(texture), blend, Primitive::Quads, 4);
    std::memcpy(&m_vertices[m_vertexCount], quad, sizeof quad);
    m_vertexCount += 4;
}

void Gles2Renderer::drawTriangles(Texture* texture, const Vertex* vertices, std::size_t count,
                                  BlendFunc blend) {
    if (m_surface.discard)
        return;
    const std::uint32_t handle = textureHandle(texture);
    count -= count % 3;
    // A run longer than the buffer goes out in whole triangles.
    constexpr std::size_t kChunk = kMaxVertices - kMaxVertices % 3;
    while (count > 0) {
        const std::size_t n = std::min(count, kChunk);
        prepareBatch(handle, blend, Primitive::Triangles, n);
        std::memcpy(&m_vertices[m_vertexCount], vertices, n * sizeof(Vertex));
        m_vertexCount += n;
        vertices += n;
        count -= n;
    }
}

std::uint32_t Gles2Renderer::textureHandle(Texture* texture) {
    if (texture == nullptr)
        return m_whiteTexture;
    std::uint32_t handle = texture->gpuHandle();
    if (handle != 0 && texture->gpuVersion() == texture->version())
        return handle;
    const void* pixels = texture->pixels().empty() ? nullptr : texture->pixels().data();
    if (handle == 0) {
        handle = makeTexture(texture->pixelWidth(), texture->pixelHeight(), pixels);
        m_textures.emplace(handle, texture);
    } else {
        // The pending batch still wants the old pixels.
        if (m_vertexCount > 0 && m_batchTexture == handle)
            flush();
        uploadPixels(handle, texture->pixelWidth(), texture->pixelHeight(), pixels);
    }
    m_boundTexture = handle;
    texture->setGpuHandle(handle, texture->version());
    return handle;
}

std::uint32_t Gles2Renderer::targetFramebuffer(RenderTarget& target) {
    if (target.gpuFramebuffer() != 0)
        return target.gpuFramebuffer();
    const std::uint32_t texture = textureHandle(target.texture());
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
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

void Gles2Renderer::prepareBatch(std::uint32_t texture, BlendFunc blend, Primitive primitive,
                                 std::size_t vertices) {
    if (m_vertexCount > 0 && (texture != m_batchTexture || blend != m_batchBlend ||
                              primitive != m_batchPrimitive || m_vertexCount + vertices > kMaxVertices))
        flush();
    m_batchTexture = texture;
    m_batchBlend = blend;
    m_batchPrimitive = primitive;
}

void Gles2Renderer::flush() {
    if (m_vertexCount == 0)
        return;
    // A fresh store each time, so the driver need not wait for the previous batch still reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertexCount * sizeof(Vertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    if (m_boundTexture != m_batchTexture) {
        glBindTexture(GL_TEXTURE_2D, m_batchTexture);
        m_boundTexture = m_batchTexture;
    }
    if (m_glBlend != m_batchBlend) {
        glBlendFunc(m_batchBlend.src, m_batchBlend.dst);
        m_glBlend = m_batchBlend;
    }
    if (m_batchPrimitive == Primitive::Quads)
        STAGE_GL(glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_vertexCount / 4 * 6), GL_UNSIGNED_SHORT,
                                nullptr));
    else
        STAGE_GL(glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertexCount)));
    ++m_drawCalls;
    m_vertexCount = 0;
}

void Gles2Renderer::bindSurface(const Surface& surface) {
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
    glViewport(0, 0, surface.width, surface.height);
    glUniform4fv(m_transformUniform, 1, surface.transform.data());
}

void Gles2Renderer::pushTarget(RenderTarget& target, bool clear, Color4F clearColor) {
    flush();
    m_surfaceStack.push_back(m_surface);
    Surface surface;
    surface.framebuffer = targetFramebuffer(target);
    surface.discard = surface.framebuffer == 0;
    surface.width = target.pixelWidth();
    surface.height = target.pixelHeight();
    // Flipped, so the target's texture holds its top row first like every loaded picture.
    surface.transform = {2.0f / static_cast<float>(surface.width), -2.0f / static_cast<float>(surface.height),
                         -1.0f, 1.0f};
    m_surface = surface;
    if (m_surface.discard)
        return;
    bindSurface(m_surface);
    if (clear) {
        glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void Gles2Renderer::popTarget() {
    if (m_surfaceStack.empty())
        return;
    flush();
    m_surface = m_surfaceStack.back();
    m_surfaceStack.pop_back();
    bindSurface(m_surface);
}

void Gles2Renderer::clearTarget(RenderTarget& target, Color4F clearColor) {
    flush();
    const std::uint32_t framebuffer = targetFramebuffer(target);
    if (framebuffer == 0)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, m_surface.framebuffer);
}

bool Gles2Renderer::readFrame(int& width, int& height, std::uint8_t* rgbaOut, std::size_t capacity) {
    width = m_frameWidth;
    height = m_frameHeight;
    if (width <= 0 || height <= 0 || capacity < static_cast<std::size_t>(width) * height * 4)
        return false;
    flush();
    readPixels(m_frameFramebuffer, width, height, rgbaOut, true);
    return true;
}

bool Gles2Renderer::readTarget(RenderTarget& target, std::vector<std::uint8_t>& rgbaOut) {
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

void Gles2Renderer::readPixels(std::uint32_t framebuffer, int width, int height, std::uint8_t* out,
                               bool flip) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    STAGE_GL(glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out));
    glBindFramebuffer(GL_FRAMEBUFFER, m_surface.framebuffer);
    if (flip)
        flipRows(out, width, height);
}

} // namespace stage
