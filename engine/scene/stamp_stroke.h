#pragma once

#include "engine/base/ref.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

#include <cstdint>
#include <vector>

namespace stage {

class Texture;

// A run of stamps of one picture, one every unit along a line, each blended in turn with what is
// under it: an eraser's stroke drawn into a canvas. Stamp by stamp, a fast stroke fills every pixel
// it touches as many times as stamps cover it. An erasing stamp that is round (alpha depends only on
// the distance from its centre) is drawn instead as one strip over the swept area: the strip's
// picture holds what the stamps let through together (the product of what each lets through) for
// every run length up to the stamp's width, computed once per scale; longer runs stretch the middle
// of the longest. Other stamps, other blends and runs of one or two stamps are drawn stamp by stamp.
// Drawn where its transform places it, with the node's origin as the run's space.
class StampStroke : public Node {
public:
    // The stamp's alpha is read at the first stroke.
    static StampStroke* create(Texture* stamp);

    void setStampScale(float scale);
    float getStampScale() const { return m_scale; }
    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    BlendFunc getBlendFunc() const { return m_blend; }

    // `count` stamps centred at first + k * step for k = 0 .. count - 1; `step` is one unit long.
    void setRun(Vec2 first, Vec2 step, int count);
    int getStampCount() const { return m_count; }

    // True when the current stamp, scale and blend draw runs as a strip.
    bool sweeps() const;

    void draw(Renderer& renderer, const AffineTransform& toScene) override;

protected:
    explicit StampStroke(Texture* stamp);
    ~StampStroke() override;

private:
    // Runs of every length up to `longest` stamps, one band each; the strips sample them.
    struct Profile {
        RefPtr<Texture> atlas;
        int reach = 0;
        int longest = 0;
        int bandsPerColumn = 0;
    };

    void readStamp() const;
    // Alpha of the stamp at an offset from its centre, in run units at the given scale.
    float alphaAt(float dx, float dy, float scale) const;
    bool isRound() const;
    const Profile& profile();
    void drawStamps(Renderer& renderer, const AffineTransform& toScene) const;
    void drawStrip(Renderer& renderer, const AffineTransform& toScene);

    RefPtr<Texture> m_stamp;
    // The stamp's alpha, 0..1, top row first (its picture may let its pixels go once uploaded).
    mutable std::vector<float> m_alpha;
    mutable bool m_stampRead = false;
    int m_stampWidth = 0;
    int m_stampHeight = 0;
    float m_scale = 1.0f;
    BlendFunc m_blend = BlendFunc::premultiplied();
    Vec2 m_first;
    Vec2 m_step{1.0f, 0.0f};
    int m_count = 0;
    // Kept per scale: the grooming and dress-up tools each keep to one.
    float m_profileScale = 0.0f;
    Profile m_profile;
    mutable bool m_round = false;
};

} // namespace stage
