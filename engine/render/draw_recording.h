#pragma once

#include "engine/base/ref.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stage {

// Draws kept to be issued later, in order, on another renderer: what a canvas is drawn with while
// some of its pictures are still decoding, so that building a screen need not wait for them. Holds
// every picture it names until cleared. Reused, it allocates nothing once warm.
class DrawRecording final : public Renderer {
public:
    bool empty() const { return m_draws.empty(); }
    // A picture of a kept draw still decoding: issuing them now would wait for it.
    bool waitsForPictures() const;
    // Issues every kept draw on `renderer` (into whatever surface it draws to now) and forgets them.
    void replay(Renderer& renderer);
    void clear();

    void drawQuad(Texture* texture, const Vertex (&quad)[4], BlendFunc blend) override;
    void drawTriangles(Texture* texture, const Vertex* vertices, std::size_t count, BlendFunc blend) override;

    // A recording only keeps draws: frames and targets are the renderer's it is replayed on.
    void beginFrame(Size, Color4F) override {}
    void endFrame() override {}
    void pushTarget(RenderTarget&, bool, Color4F) override {}
    void popTarget() override {}
    void clearTarget(RenderTarget&, Color4F) override {}
    bool readFrame(int& width, int& height, std::uint8_t*, std::size_t) override {
        width = height = 0;
        return false;
    }
    int drawCallsThisFrame() const override { return 0; }
    bool keepsDrawsForLater() const override { return true; }

private:
    struct Draw {
        RefPtr<Texture> texture;
        BlendFunc blend;
        std::size_t first = 0;
        std::size_t count = 0;
        bool quad = false;
    };
    std::vector<Draw> m_draws;
    std::vector<Vertex> m_vertices;
};

} // namespace stage
