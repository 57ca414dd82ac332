#include "engine/scene/stamp_stroke.h"

#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace stage {

namespace {

// Wider stamps would need a picture of runs too large to keep; they are drawn stamp by stamp.
constexpr int kLongestReach = 64;
// Bands are stacked up to this height, then start a new column: within every GL ES 2 device's limit.
constexpr int kAtlasHeight = 2048;
// How far the stamp may stray from round (alpha, 0..1) and still be drawn as a strip.
constexpr float kRoundness = 0.06f;

// The atlas's pixels from the alpha of one stamp (reach + 1 rows across the run, of 2 reach + 1 each).
std::vector<std::uint8_t> runPixels(const std::vector<int>& stampAlpha, int reach, int longest, int perColumn,
                                    int width, int height) {
    const int bandWidth = longest + 2 * reach, bandHeight = reach + 1;
    // Band n - 1 holds the run of n stamps: column i at i - reach along the run from its first stamp,
    // row d at d across it. What the run lets through is found as an eight-bit target blends it, stamp
    // after stamp from full (each rounds, so a faint edge stops thinning where one stamp's share
    // rounds away); the texel is premultiplied white of the alpha that takes full to that in one go.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    std::vector<int> run(static_cast<std::size_t>(bandWidth));
    for (int d = 0; d <= reach; ++d) {
        std::fill(run.begin(), run.end(), 255);
        const int* row = &stampAlpha[static_cast<std::size_t>(d) * (2 * reach + 1)];
        for (int n = 1; n <= longest; ++n) {
            // The run's newest stamp sits at n - 1 and reaches the columns n - 1 .. n - 1 + 2 reach.
            for (int j = 0; j <= 2 * reach; ++j) {
                int& left = run[static_cast<std::size_t>(n - 1 + j)];
                left = (left * (255 - row[j]) + 127) / 255;
            }
            const int bandX = ((n - 1) / perColumn) * bandWidth;
            const int bandY = ((n - 1) % perColumn) * bandHeight;
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(bandY + d) * width + bandX) * 4];
            for (int i = 0; i < n + 2 * reach; ++i)
                std::fill(out + i * 4, out + i * 4 + 4,
                          static_cast<std::uint8_t>(255 - run[static_cast<std::size_t>(i)]));
        }
    }
    return pixels;
}

} // namespace

StampStroke* StampStroke::create(Texture* stamp) {
    return autoreleased(new StampStroke(stamp));
}

StampStroke::StampStroke(Texture* stamp) : m_stamp(stamp) {
    if (stamp != nullptr) {
        m_stampWidth = stamp->pixelWidth();
        m_stampHeight = stamp->pixelHeight();
    }
}

void StampStroke::readStamp() const {
    // Read at the first stroke rather than when the scene is built: a picture just asked for may still
    // be decoding then, and the build would wait for it.
    if (m_stampRead)
        return;
    m_stampRead = true;
    if (!m_stamp || m_stamp->pixels().empty())
        return;
    const std::vector<std::uint8_t>& rgba = m_stamp->pixels();
    m_alpha.resize(rgba.size() / 4);
    for (std::size_t i = 0; i < m_alpha.size(); ++i)
        m_alpha[i] = static_cast<float>(rgba[i * 4 + 3]) / 255.0f;
    m_round = isRound();
}

StampStroke::~StampStroke() = default;

void StampStroke::setStampScale(float scale) {
    m_scale = scale;
}

void StampStroke::setRun(Vec2 first, Vec2 step, int count) {
    m_first = first;
    m_step = step;
    m_count = std::max(count, 0);
}

float StampStroke::alphaAt(float dx, float dy, float scale) const {
    // The stamp's quad is its picture scaled about its centre; outside it nothing is drawn.
    if (m_alpha.empty())
        return 0.0f;
    const float x = static_cast<float>(m_stampWidth) / 2.0f + dx / scale;
    const float y = static_cast<float>(m_stampHeight) / 2.0f - dy / scale;
    if (x < 0.0f || y < 0.0f || x > static_cast<float>(m_stampWidth) || y > static_cast<float>(m_stampHeight))
        return 0.0f;
    // Linear filtering with the edge texels clamped, as the renderer samples.
    auto texel = [this](int tx, int ty) {
        tx = std::clamp(tx, 0, m_stampWidth - 1);
        ty = std::clamp(ty, 0, m_stampHeight - 1);
        return m_alpha[static_cast<std::size_t>(ty) * m_stampWidth + tx];
    };
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
    const float top = texel(x0, y0) + (texel(x0 + 1, y0) - texel(x0, y0)) * ax;
    const float bottom = texel(x0, y0 + 1) + (texel(x0 + 1, y0 + 1) - texel(x0, y0 + 1)) * ax;
    return top + (bottom - top) * ay;
}

bool StampStroke::isRound() const {
    if (m_stampWidth != m_stampHeight || m_stampWidth < 2)
        return false;
    // Compared at scale 1: every radius out to the corners, in sixteen directions, against the same
    // radius to the right (out of the quad there: nothing).
    const float radius = static_cast<float>(m_stampWidth) / 2.0f;
    for (float r = 0.0f; r <= radius * 1.42f; r += 0.5f) {
        const float along = alphaAt(r, 0.0f, 1.0f);
        for (int i = 1; i < 16; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 8.0f;
            if (std::abs(alphaAt(r * std::cos(a), r * std::sin(a), 1.0f) - along) > kRoundness)
                return false;
        }
    }
    return true;
}

bool StampStroke::sweeps() const {
    readStamp();
    const float reach = std::ceil(static_cast<float>(m_stampWidth) * m_scale / 2.0f);
    return m_round && m_blend.src == blend::kZero && reach >= 1.0f &&
           reach <= static_cast<float>(kLongestReach);
}

const StampStroke::Profile& StampStroke::profile() {
    if (m_profile.atlas && m_profileScale == m_scale)
        return m_profile;
    const int reach = static_cast<int>(std::ceil(static_cast<float>(m_stampWidth) * m_scale / 2.0f));
    const int longest = 2 * reach + 1;
    const int bandWidth = longest + 2 * reach, bandHeight = reach + 1;
    const int perColumn = std::max(1, std::min(longest, kAtlasHeight / bandHeight));
    const int columns = (longest + perColumn - 1) / perColumn;
    const int width = columns * bandWidth, height = perColumn * bandHeight;

    // The alpha of one stamp, as eight-bit texels give it, at an offset of (j - reach, d) from its
    // centre: radial, read along the four axes from the centre and averaged.
    std::vector<int> stampAlpha(static_cast<std::size_t>(bandHeight) * (2 * reach + 1));
    for (int d = 0; d <= reach; ++d)
        for (int j = 0; j <= 2 * reach; ++j) {
            const auto dx = static_cast<float>(j - reach), dy = static_cast<float>(d);
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = (alphaAt(r, 0.0f, m_scale) + alphaAt(-r, 0.0f, m_scale) +
                             alphaAt(0.0f, r, m_scale) + alphaAt(0.0f, -r, m_scale)) /
                            4.0f;
            stampAlpha[static_cast<std::size_t>(d) * (2 * reach + 1) + j] =
                static_cast<int>(std::lround(a * 255.0f));
        }

    // Made again from the stamp's alpha whenever asked for, so only the GPU holds it once uploaded.
    auto remake = [stampAlpha = std::move(stampAlpha), reach, longest, perColumn, width, height] {
        return runPixels(stampAlpha, reach, longest, perColumn, width, height);
    };
    m_profile = {Texture::create(width, height, remake(), "stamp runs"), reach, longest, perColumn};
    if (m_profile.atlas)
        m_profile.atlas->setRemake(std::move(remake));
    m_profileScale = m_scale;
    return m_profile;
}

void StampStroke::draw(Renderer& renderer, const AffineTransform& toScene) {
    if (m_count == 0 || !m_stamp)
        return;
    if (m_count <= 2 || !sweeps())
        drawStamps(renderer, toScene);
    else
        drawStrip(renderer, toScene);
}

void StampStroke::drawStamps(Renderer& renderer, const AffineTransform& toScene) const {
    const Size size{static_cast<float>(m_stamp->pixelWidth()) * m_scale,
                    static_cast<float>(m_stamp->pixelHeight()) * m_scale};
    for (int k = 0; k < m_count; ++k) {
        const Vec2 centre = m_first + m_step * static_cast<float>(k);
        Sprite::drawQuad(renderer, toScene, m_stamp.get(),
                         Rect({centre.x - size.width / 2.0f, centre.y - size.height / 2.0f}, size),
                         TextureCoords{}, {255, 255, 255}, 255, m_blend);
    }
}

void StampStroke::drawStrip(Renderer& renderer, const AffineTransform& toScene) {
    const Profile& p = profile();
    if (!p.atlas)
        return;
    const auto reach = static_cast<float>(p.reach);
    const auto last = static_cast<float>(m_count - 1);
    const int band = std::min(m_count, p.longest) - 1;
    const int bandWidth = p.longest + 2 * p.reach;
    const auto atlasWidth = static_cast<float>(p.atlas->pixelWidth());
    const auto atlasHeight = static_cast<float>(p.atlas->pixelHeight());
    const auto bandX = static_cast<float>((band / p.bandsPerColumn) * bandWidth);
    const auto bandY = static_cast<float>((band % p.bandsPerColumn) * (p.reach + 1));
    // Texel centres at the strip's ends and edges, so sampling never reaches a neighbouring band.
    auto u = [&](float column) { return (bandX + column + 0.5f) / atlasWidth; };
    const float vMiddle = (bandY + 0.5f) / atlasHeight, vEdge = (bandY + reach + 0.5f) / atlasHeight;
    const Vec2 across{-m_step.y, m_step.x};
    auto at = [&](float along, float side) {
        return toScene.apply(m_first + m_step * along + across * side);
    };
    // Pieces of the run: from, to along it, and the columns they show.
    struct Piece {
        float from, to, columnFrom, columnTo;
    };
    Piece pieces[3];
    int count = 0;
    if (m_count <= p.longest) {
        pieces[count++] = {-reach, last + reach, 0.0f, last + 2.0f * reach};
    } else {
        // The longest run's middle column has every stamp within reach: it holds for any longer run.
        pieces[count++] = {-reach, reach, 0.0f, 2.0f * reach};
        pieces[count++] = {reach, last - reach, 2.0f * reach, 2.0f * reach};
        pieces[count++] = {last - reach, last + reach, 2.0f * reach, 4.0f * reach};
    }
    const Color4B white{255, 255, 255, 255};
    for (int i = 0; i < count; ++i) {
        const Piece& piece = pieces[i];
        for (float side : {reach, -reach}) {
            const Vertex quad[4] = {
                {at(piece.from, 0.0f), u(piece.columnFrom), vMiddle, white},
                {at(piece.to, 0.0f), u(piece.columnTo), vMiddle, white},
                {at(piece.from, side), u(piece.columnFrom), vEdge, white},
                {at(piece.to, side), u(piece.columnTo), vEdge, white},
            };
            renderer.drawQuad(p.atlas.get(), quad, m_blend);
        }
    }
}

} // namespace stage
