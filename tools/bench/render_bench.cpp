// Rendering on the offscreen GL context: the bunnymark (N moving alpha sprites) through the engine,
// against a minimal hand-written GL ES 2 batch of the same sprites (one buffer, one draw call), and
// one canvas erase stroke of 1,000 stamps against a hand-written loop of the same quads. Every frame
// ends with glFinish, so the time includes the rasteriser's work, not only queuing it. The pairs run
// frame by frame in the same benchmark, so a busy machine slows both sides alike.
#include "bench_clock.h"
#include "bench_gpu.h"

#include "engine/base/ref.h"
#include "engine/core/director.h"
#include "engine/render/gles2_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/texture.h"
#include "engine/scene/canvas.h"
#include "engine/scene/draw_order.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace stage;

constexpr Size kDesign{768, 1024};
constexpr double kFrameBudget = 1.0 / 60.0;

// Frames of this file draw through the director's renderer too (canvases, render targets).
bool needGpu(benchmark::State& state) {
    Gles2Renderer* renderer = benchRenderer(state);
    if (renderer == nullptr)
        return false;
    Director::shared().setRenderer(renderer);
    return true;
}

// A soft disc, premultiplied: every sprite blends at its edge.
Texture* discTexture(int size) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
            const float a = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 4.0f, 0.0f, 1.0f);
            std::uint8_t* p = &pixels[static_cast<std::size_t>(y * size + x) * 4];
            p[0] = static_cast<std::uint8_t>(240 * a);
            p[1] = static_cast<std::uint8_t>(200 * a);
            p[2] = static_cast<std::uint8_t>(90 * a);
            p[3] = static_cast<std::uint8_t>(255 * a);
        }
    return Texture::create(size, size, std::move(pixels), "disc");
}

// Bouncing sprites, the same motion for both ways of drawing them.
struct Bunnies {
    std::vector<Vec2> position;
    std::vector<Vec2> velocity;

    explicit Bunnies(int count) {
        std::uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < count; ++i) {
            position.push_back({next() * kDesign.width, next() * kDesign.height});
            velocity.push_back({(next() - 0.5f) * 600.0f, (next() - 0.5f) * 600.0f});
        }
    }

    void step(float dt) {
        for (std::size_t i = 0; i < position.size(); ++i) {
            Vec2& p = position[i];
            Vec2& v = velocity[i];
            v.y -= 900.0f * dt;
            p += v * dt;
            if (p.x < 0 || p.x > kDesign.width) {
                v.x = -v.x;
                p.x = std::clamp(p.x, 0.0f, kDesign.width);
            }
            if (p.y < 0) {
                v.y = 400.0f + std::fmod(std::abs(v.x), 500.0f);
                p.y = 0;
            }
        }
    }
};

// The engine's way: sprites in a scene, drawn through the draw order and the batching renderer.
class EngineBunnymark {
public:
    explicit EngineBunnymark(int count, int side = 32) : m_bunnies(count) {
        m_scene = Scene::create();
        Texture* texture = discTexture(side);
        for (int i = 0; i < count; ++i) {
            Sprite* sprite = Sprite::createWithTexture(texture);
            m_scene->addChild(sprite);
            m_sprites.push_back(sprite);
        }
        AutoreleasePool::shared().drain();
    }

    void frame() {
        frame(*BenchGpu::get().renderer);
        glFinish();
    }

    // Motion, draw order and batch building on the given renderer, without waiting for it.
    void frame(Renderer& r) {
        m_bunnies.step(1.0f / 60.0f);
        for (std::size_t i = 0; i < m_sprites.size(); ++i)
            m_sprites[i]->setPosition(m_bunnies.position[i]);
        r.beginFrame(kDesign, {0.2f, 0.3f, 0.4f, 1.0f});
        m_order.draw(r, m_scene.get(), AffineTransform::identity());
        r.endFrame();
    }

    int drawCalls() const { return BenchGpu::get().renderer->drawCallsThisFrame(); }

private:
    Bunnies m_bunnies;
    RefPtr<Scene> m_scene;
    std::vector<Sprite*> m_sprites;
    DrawOrder m_order;
};

// Hand-written programs take the position at attribute 0 and the texture coordinates at 1.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint program = glCreateProgram();
    for (auto [kind, source] :
         {std::pair{GL_VERTEX_SHADER, vertexSource}, std::pair{GL_FRAGMENT_SHADER, fragmentSource}}) {
        GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glBindAttribLocation(program, 0, "p");
    glBindAttribLocation(program, 1, "t");
    glLinkProgram(program);
    return program;
}

constexpr const char* kTexturedFragment = "precision mediump float; uniform sampler2D s; varying vec2 vt;"
                                          "void main() { gl_FragColor = texture2D(s, vt); }";

// The picture's pixels as a GL texture filtered and clamped as the engine does; left bound.
GLuint linearTexture(const Texture& picture) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.pixelWidth(), picture.pixelHeight(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, picture.pixels().data());
    return texture;
}

// What both hand-written batches set up alike: a program from the given vertex shader, a vertex
// buffer, the disc texture and a design-sized colour target.
class HandGl {
public:
    HandGl(const char* vertexSource, int side) : m_program(buildProgram(vertexSource, kTexturedFragment)) {
        glGenBuffers(1, &m_buffer);
        m_texture = linearTexture(*discTexture(side));
        glGenTextures(1, &m_colour);
        glBindTexture(GL_TEXTURE_2D, m_colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 768, 1024, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &m_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colour, 0);
    }

    ~HandGl() {
        glDeleteFramebuffers(1, &m_framebuffer);
        glDeleteTextures(1, &m_colour);
        glDeleteTextures(1, &m_texture);
        glDeleteBuffers(1, &m_buffer);
        glDeleteProgram(m_program);
    }

    HandGl(const HandGl&) = delete;
    HandGl& operator=(const HandGl&) = delete;

    // Cleared colour target, program, texture and premultiplied blending in place; binding and
    // filling the vertex buffer is the caller's.
    void beginFrame() const {
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glViewport(0, 0, 768, 1024);
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(m_program);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    GLuint buffer() const { return m_buffer; }

private:
    GLuint m_program = 0, m_buffer = 0, m_texture = 0, m_colour = 0, m_framebuffer = 0;
};

// The hand-written baseline: one vertex buffer, six vertices a sprite, one draw call a frame.
class HandBunnymark {
public:
    explicit HandBunnymark(int count, int side = 32)
        : m_gl("attribute vec2 p; attribute vec2 t; varying vec2 vt;"
               "void main() { vt = t; gl_Position = vec4(p / vec2(384.0, 512.0) - 1.0, 0.0, 1.0); }",
               side),
          m_bunnies(count), m_vertices(static_cast<std::size_t>(count) * 6),
          m_half(static_cast<float>(side) / 2) {}

    void frame() {
        m_bunnies.step(1.0f / 60.0f);
        const float h = m_half;
        const float corners[6][2] = {{-h, -h}, {h, -h}, {-h, h}, {-h, h}, {h, -h}, {h, h}};
        const float uv[6][2] = {{0, 1}, {1, 1}, {0, 0}, {0, 0}, {1, 1}, {1, 0}};
        Corner* out = m_vertices.data();
        for (const Vec2& p : m_bunnies.position)
            for (int k = 0; k < 6; ++k)
                *out++ = {p.x + corners[k][0], p.y + corners[k][1], uv[k][0], uv[k][1]};

        m_gl.beginFrame();
        glBindBuffer(GL_ARRAY_BUFFER, m_gl.buffer());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Corner)),
                     m_vertices.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glDisableVertexAttribArray(2);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), reinterpret_cast<const void*>(8));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertices.size()));
        glFinish();
    }

private:
    struct Corner {
        float x, y, u, v;
    };

    HandGl m_gl;
    Bunnies m_bunnies;
    std::vector<Corner> m_vertices;
    float m_half;
};

// The strongest hand-written batch: four 16-byte vertices a sprite (position, texture coordinates;
// no tint), a static index buffer made once, the vertex store orphaned and refilled each frame, one
// draw call. Whatever the engine spends beyond this is its own overhead.
class LeanHandBunnymark {
public:
    explicit LeanHandBunnymark(int count, int side = 32)
        : m_gl("attribute vec2 p; attribute vec2 t; varying vec2 vt;"
               "void main() { vt = t; gl_Position = vec4(p * vec2(1.0 / 384.0, 1.0 / 512.0) - 1.0, 0.0, "
               "1.0); }",
               side),
          m_bunnies(count), m_vertices(static_cast<std::size_t>(count) * 4),
          m_half(static_cast<float>(side) / 2), m_count(count) {
        // 16-bit indices reach 16,384 quads: larger counts go out in that many per call.
        std::vector<std::uint16_t> indices(static_cast<std::size_t>(kQuadsPerCall) * 6);
        for (int q = 0; q < kQuadsPerCall; ++q) {
            const auto base = static_cast<std::uint16_t>(q * 4);
            const std::uint16_t quad[6] = {base,
                                           static_cast<std::uint16_t>(base + 1),
                                           static_cast<std::uint16_t>(base + 2),
                                           static_cast<std::uint16_t>(base + 2),
                                           static_cast<std::uint16_t>(base + 1),
                                           static_cast<std::uint16_t>(base + 3)};
            std::copy(quad, quad + 6, indices.begin() + q * 6);
        }
        glGenBuffers(1, &m_indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
    }

    ~LeanHandBunnymark() {
        glDeleteBuffers(1, &m_indices);
        // The engine's renderer takes the context back (none of this batch's objects stay bound).
        BenchGpu::get().renderer->restoreState();
    }

    void frame() {
        m_bunnies.step(1.0f / 60.0f);
        const float h = m_half;
        Corner* out = m_vertices.data();
        for (const Vec2& p : m_bunnies.position) {
            *out++ = {p.x - h, p.y - h, 0, 1};
            *out++ = {p.x + h, p.y - h, 1, 1};
            *out++ = {p.x - h, p.y + h, 0, 0};
            *out++ = {p.x + h, p.y + h, 1, 0};
        }

        m_gl.beginFrame();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
        glBindBuffer(GL_ARRAY_BUFFER, m_gl.buffer());
        const auto bytes = static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Corner));
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_vertices.data());
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glDisableVertexAttribArray(2);
        for (int first = 0; first < m_count; first += kQuadsPerCall) {
            const auto offset = static_cast<std::size_t>(first) * 4 * sizeof(Corner);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Corner),
                                  reinterpret_cast<const void*>(offset));
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Corner),
                                  reinterpret_cast<const void*>(offset + 8));
            glDrawElements(GL_TRIANGLES, std::min(kQuadsPerCall, m_count - first) * 6, GL_UNSIGNED_SHORT,
                           nullptr);
        }
        glFinish();
    }

private:
    static constexpr int kQuadsPerCall = 16384;

    struct Corner {
        float x, y, u, v;
    };

    HandGl m_gl;
    Bunnies m_bunnies;
    std::vector<Corner> m_vertices;
    float m_half;
    int m_count;
    GLuint m_indices = 0;
};

template <typename Mark> double secondsPerFrame(int count, int frames) {
    Mark mark(count);
    mark.frame(); // uploads and first-use costs stay out of the measurement
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        mark.frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

// Frame time grows about linearly with the sprite count: a + b N. Both ways are measured at the same
// counts, one after the other, and each point keeps its best of three runs, so a busy machine skews
// both alike; the line fitted through the points says how many sprites fit 1/60 s.
struct Capacity {
    double engine = 0.0;
    double handWritten = 0.0;
};

Capacity spritesAt60Fps() {
    const int counts[] = {1000, 2000, 4000, 8000, 16000};
    std::vector<double> engine, hand;
    for (int n : counts) {
        double bestEngine = 1e9, bestHand = 1e9;
        for (int run = 0; run < 3; ++run) {
            bestEngine = std::min(bestEngine, secondsPerFrame<EngineBunnymark>(n, 10));
            bestHand = std::min(bestHand, secondsPerFrame<HandBunnymark>(n, 10));
        }
        engine.push_back(bestEngine);
        hand.push_back(bestHand);
    }
    auto fit = [&](const std::vector<double>& t) {
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        const double n = static_cast<double>(t.size());
        for (std::size_t i = 0; i < t.size(); ++i) {
            const double x = counts[i];
            sx += x;
            sy += t[i];
            sxx += x * x;
            sxy += x * t[i];
        }
        const double b = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        const double a = (sy - b * sx) / n;
        return b > 0.0 ? std::max(0.0, (kFrameBudget - a) / b) : 0.0;
    };
    return {fit(engine), fit(hand)};
}

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Frames of two ways of drawing taken in turn (which goes first alternates), so both meet the same
// load on a shared machine. Counters: each side's mean frame in ms, and hand / engine (1 = level,
// above 1 = the engine is faster); each side's CPU time on this thread per frame (its own work and
// the driver's vertex work and binning, not the rasteriser threads' fill nor the wait for them).
template <typename Engine, typename Hand>
void alternate(benchmark::State& state, Engine& engine, Hand& hand) {
    engine.frame(); // uploads and first-use costs stay out of the measurement
    hand.frame();
    double engineSeconds = 0.0, handSeconds = 0.0, engineThread = 0.0, handThread = 0.0;
    bool engineFirst = true;
    for (auto _ : state) {
        for (int side = 0; side < 2; ++side) {
            const bool engineNow = (side == 0) == engineFirst;
            const double thread = bench_clock::threadSeconds();
            const Clock::time_point start = Clock::now();
            if (engineNow)
                engine.frame();
            else
                hand.frame();
            (engineNow ? engineSeconds : handSeconds) += since(start);
            (engineNow ? engineThread : handThread) += bench_clock::threadSeconds() - thread;
        }
        engineFirst = !engineFirst;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineSeconds / frames * 1e3;
    state.counters["hand_ms"] = handSeconds / frames * 1e3;
    state.counters["hand/engine"] = engineSeconds > 0.0 ? handSeconds / engineSeconds : 0.0;
    state.counters["engine_thread_ms"] = engineThread / frames * 1e3;
    state.counters["hand_thread_ms"] = handThread / frames * 1e3;
}

// The engine's bunnymark against a hand-written one of the same sprites, frame by frame.
template <typename Hand> void engineAgainst(benchmark::State& state) {
    if (!needGpu(state))
        return;
    const int side = static_cast<int>(state.range(0)), count = static_cast<int>(state.range(1));
    EngineBunnymark engine(count, side);
    Hand hand(count, side);
    alternate(state, engine, hand);
    state.counters["drawCalls"] = engine.drawCalls();
}

// Args: sprite side in pixels, sprite count.
void BM_RendererVsHandBatch(benchmark::State& state) {
    engineAgainst<HandBunnymark>(state);
}
BENCHMARK(BM_RendererVsHandBatch)
    ->Args({32, 1000})
    ->Args({32, 5000})
    ->Args({32, 10000})
    ->Args({2, 10000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same sprites against the lean hand-written batch (indexed quads, no tint).
void BM_RendererVsLeanHandBatch(benchmark::State& state) {
    engineAgainst<LeanHandBunnymark>(state);
}
BENCHMARK(BM_RendererVsLeanHandBatch)
    ->Args({32, 1000})
    ->Args({32, 5000})
    ->Args({32, 10000})
    ->Args({32, 50000})
    ->Args({2, 10000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The engine's own CPU per sprite: the bunnymark's frame with the null renderer (motion, draw order,
// quads built and batched), no driver behind it.
void BM_BunnymarkEngineCpu(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    NullRenderer none;
    EngineBunnymark mark(count);
    mark.frame(none);
    for (auto _ : state)
        mark.frame(none);
    state.counters["ns_per_sprite"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BunnymarkEngineCpu)->Arg(10000)->Unit(benchmark::kMillisecond);

// Both ways in the same run: how many sprites each keeps at 60 frames per second, and the ratio
// (the engine should reach at least 0.8 of the hand-written batch).
void BM_BunnymarkSpritesAt60Fps(benchmark::State& state) {
    if (!needGpu(state))
        return;
    Capacity c;
    for (auto _ : state)
        c = spritesAt60Fps();
    state.counters["engine"] = c.engine;
    state.counters["handWritten"] = c.handWritten;
    state.counters["ratio"] = c.handWritten > 0.0 ? c.engine / c.handWritten : 0.0;
}
BENCHMARK(BM_BunnymarkSpritesAt60Fps)->Iterations(1)->Unit(benchmark::kSecond);

// One erase stroke as the grooming tools draw it: 1,000 stamp sprites (made for the stamp, 44 x 44
// scaled by 2, erasing blend) into a 768 x 1024 canvas in one begin/end. About 8 million blended
// pixels: on a software rasteriser the fill rate, not the engine, sets the time.
struct EraseStroke {
    static constexpr int kStamps = 1000;
    static constexpr int kStampSide = 44;
    static constexpr float kScale = 2.0f;

    // A different line each time so the stamps keep meeting opaque pixels.
    static Vec2 stamp(int stroke, int k) {
        const float y = 100.0f + static_cast<float>(stroke % 80) * 10.0f;
        return {60.0f + static_cast<float>(k) * 0.65f, y + static_cast<float>(k % 7)};
    }
};

class EngineErase {
public:
    EngineErase() : m_stamp(discTexture(EraseStroke::kStampSide)) {
        m_canvas = Canvas::create(768, 1024);
        m_canvas->setPosition(384, 512);
        m_canvas->beginWithClear({0.6f, 0.4f, 0.3f, 1.0f});
        m_canvas->end();
    }

    Canvas* canvas() const { return m_canvas.get(); }
    Texture* stampTexture() const { return m_stamp.get(); }

    // The stroke's engine side: sprites made, visited into the canvas and batched.
    void stroke() {
        m_canvas->begin();
        for (int k = 0; k < EraseStroke::kStamps; ++k) {
            Sprite* s = Sprite::createWithTexture(m_stamp.get());
            s->setPosition(EraseStroke::stamp(m_stroke, k));
            s->setScale(EraseStroke::kScale);
            s->setBlendFunc({blend::kZero, blend::kOneMinusSrcAlpha});
            m_canvas->visit(s);
        }
        m_canvas->end();
        ++m_stroke;
    }

    void frame() {
        const Clock::time_point start = Clock::now();
        stroke();
        submitSeconds += since(start);
        glFinish();
        AutoreleasePool::shared().drain();
    }

    double submitSeconds = 0.0;

private:
    RefPtr<Canvas> m_canvas;
    RefPtr<Texture> m_stamp;
    int m_stroke = 0;
};

// The same quads in the same canvas framebuffer with the same blend and filtering: one buffer, one
// draw call. Drawn flipped like every render target, so the canvas texture keeps its top row first.
class HandErase {
public:
    explicit HandErase(const EngineErase& engine)
        : m_framebuffer(engine.canvas()->getRenderTarget()->gpuFramebuffer()),
          m_vertices(static_cast<std::size_t>(EraseStroke::kStamps) * 6) {
        m_program = buildProgram(
            "attribute vec2 p; attribute vec2 t; varying vec2 vt;"
            "void main() { vt = t; gl_Position = vec4(p.x / 384.0 - 1.0, 1.0 - p.y / 512.0, 0.0, 1.0); }",
            kTexturedFragment);
        glGenBuffers(1, &m_buffer);
        m_texture = linearTexture(*engine.stampTexture());
    }

    ~HandErase() {
        glDeleteTextures(1, &m_texture);
        glDeleteBuffers(1, &m_buffer);
        glDeleteProgram(m_program);
    }

    void frame() {
        const float h = EraseStroke::kStampSide * EraseStroke::kScale / 2;
        const float corners[6][2] = {{-h, -h}, {h, -h}, {-h, h}, {-h, h}, {h, -h}, {h, h}};
        const float uv[6][2] = {{0, 1}, {1, 1}, {0, 0}, {0, 0}, {1, 1}, {1, 0}};
        Corner* out = m_vertices.data();
        for (int k = 0; k < EraseStroke::kStamps; ++k) {
            const Vec2 p = EraseStroke::stamp(m_stroke, k);
            for (int c = 0; c < 6; ++c)
                *out++ = {p.x + corners[c][0], p.y + corners[c][1], uv[c][0], uv[c][1]};
        }
        ++m_stroke;
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glViewport(0, 0, 768, 1024);
        glUseProgram(m_program);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Corner)),
                     m_vertices.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glDisableVertexAttribArray(2);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), reinterpret_cast<const void*>(8));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertices.size()));
        glFinish();
        // The engine's renderer takes the context back.
        BenchGpu::get().renderer->restoreState();
    }

private:
    struct Corner {
        float x, y, u, v;
    };

    GLuint m_framebuffer;
    std::vector<Corner> m_vertices;
    GLuint m_program = 0, m_buffer = 0, m_texture = 0;
    int m_stroke = 40;
};

// Counters as for the bunnymark, and the engine's submit time (up to the stroke's end, before
// glFinish: the engine's work plus the driver's vertex work, not the rasteriser's).
void BM_CanvasEraseVsHandLoop(benchmark::State& state) {
    if (!needGpu(state))
        return;
    BenchGpu::get().renderer->restoreState();
    EngineErase engine;
    HandErase hand(engine);
    alternate(state, engine, hand);
    state.counters["engine_submit_ms"] =
        engine.submitSeconds / static_cast<double>(state.iterations() + 1) * 1e3;
}
BENCHMARK(BM_CanvasEraseVsHandLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

// The engine's own CPU for the stroke: the same sprites and visits with the null renderer, which
// batches like the GL one but hands nothing to a driver.
void BM_CanvasEraseEngineCpu(benchmark::State& state) {
    Renderer* before = Director::shared().renderer();
    NullRenderer none;
    Director::shared().setRenderer(&none);
    {
        EngineErase engine;
        for (auto _ : state) {
            engine.stroke();
            AutoreleasePool::shared().drain();
        }
    }
    Director::shared().setRenderer(before);
}
BENCHMARK(BM_CanvasEraseEngineCpu)->Unit(benchmark::kMillisecond);

} // namespace
