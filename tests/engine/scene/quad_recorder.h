/*
 * Takes the place of a drawing backend in tests, storing the quads passed to drawQuad in call
 * order while the other drawing and target calls do nothing.
 */
#pragma once

#include "engine/render/renderer.h"

#include <array>
#include <vector>

namespace stage::test {

// A renderer that keeps every quad it is asked to draw.
class QuadRecorder final : public Renderer {
public:
    struct Quad {
        // Borrowed pointer, null for an untextured quad; the recorder does not keep the texture
        // alive.
        Texture* texture;
        std::array<Vertex, 4> corners;
        BlendFunc blend;
    };

    // Does not empty `quads`, so a test that draws again clears the list itself.
    void beginFrame(Size, Color4F) override {}
    void endFrame() override {}
    void drawQuad(Texture* texture, const Vertex (&quad)[4], BlendFunc blend) override {
        quads.push_back({texture, {quad[0], quad[1], quad[2], quad[3]}, blend});
    }
    void drawTriangles(Texture*, const Vertex*, std::size_t, BlendFunc) override {}
    void pushTarget(RenderTarget&, bool, Color4F) override {}
    void popTarget() override {}
    void clearTarget(RenderTarget&, Color4F) override {}
    bool readFrame(int&, int&, std::uint8_t*, std::size_t) override { return false; }
    int drawCallsThisFrame() const override { return static_cast<int>(quads.size()); }

    std::vector<Quad> quads;
};

} // namespace stage::test
