#include "engine/scene/stamp_stroke.h"

#include "engine/render/picture_decoder.h"
#include "engine/render/texture.h"
#include "engine/scene/quad_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace stage {
namespace {

constexpr BlendFunc kErase{blend::kZero, blend::kOneMinusSrcAlpha};

// A size x size picture, white premultiplied: a soft disc, or a square filling it.
Texture* stamp(int size, bool round) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - size / 2.0f,
                        dy = static_cast<float>(y) + 0.5f - size / 2.0f;
            const float r = std::sqrt(dx * dx + dy * dy) / (size / 2.0f);
            const float a = round ? std::clamp((1.0f - r) / 0.55f, 0.0f, 1.0f) : 1.0f;
            std::fill_n(&rgba[(static_cast<std::size_t>(y) * size + x) * 4], 4,
                        static_cast<std::uint8_t>(a * 255.0f));
        }
    return Texture::create(size, size, std::move(rgba));
}

std::vector<test::QuadRecorder::Quad> drawn(StampStroke* stroke) {
    test::QuadRecorder recorder;
    stroke->draw(recorder, AffineTransform::identity());
    return recorder.quads;
}

TEST(StampStrokeTest, AStampStillDecodingIsReadAtTheFirstStrokeNotWhenTheStrokeIsMade) {
    RefPtr<Texture> ready = stamp(44, true);
    auto job = std::make_shared<DecodeJob>();
    RefPtr<StampStroke> stroke = StampStroke::create(Texture::createDecoding(44, 44, "stamp", job));
    // Made while its picture decodes (a screen being built): nothing waited for the picture.
    EXPECT_FALSE(job->isDone());
    DecodedPicture picture;
    picture.ok = true;
    picture.width = picture.height = 44;
    picture.visible = {0, 0, 44, 44};
    picture.pixels = ready->pixels();
    job->finish(std::move(picture));
    stroke->setStampScale(2.0f);
    stroke->setBlendFunc(kErase);
    EXPECT_TRUE(stroke->sweeps());
    stroke->setRun({100, 200}, {1, 0}, 40);
    EXPECT_EQ(drawn(stroke.get()).size(), 2u);
}

TEST(StampStrokeTest, AnErasingRoundStampSweepsItsRunAsOneStripOverTheSweptArea) {
    RefPtr<StampStroke> stroke = StampStroke::create(stamp(44, true));
    stroke->setStampScale(2.0f);
    stroke->setBlendFunc(kErase);
    ASSERT_TRUE(stroke->sweeps());
    const Vec2 first{100, 200}, step{0.6f, 0.8f};
    for (int count : {3, 40, 89, 90, 200, 1300}) {
        stroke->setRun(first, step, count);
        const auto quads = drawn(stroke.get());
        // Two halves across the run; a run longer than the stamp is wide has two caps and a middle.
        ASSERT_EQ(quads.size(), count <= 89 ? 2u : 6u) << count;
        double area = 0.0;
        for (const auto& q : quads) {
            EXPECT_EQ(q.blend, kErase);
            EXPECT_NE(q.texture, nullptr);
            const Vec2 a = q.corners[1].position - q.corners[0].position;
            const Vec2 b = q.corners[2].position - q.corners[0].position;
            area += std::abs(a.x * b.y - a.y * b.x);
        }
        // The swept area once: (run + stamp width) x stamp width, where the stamps fill ~count x 88 x 88.
        EXPECT_NEAR(area, (static_cast<double>(count - 1) + 88.0) * 88.0, 1.0) << count;
    }
}

TEST(StampStrokeTest, OtherStampsBlendsAndShortRunsAreDrawnStampByStamp) {
    struct Case {
        const char* what;
        bool round;
        BlendFunc blend;
        int count;
        float scale;
    };
    const Case cases[] = {
        {"square stamp", false, kErase, 50, 2.0f},
        {"painting over", true, BlendFunc::premultiplied(), 50, 2.0f},
        {"two stamps", true, kErase, 2, 2.0f},
        {"a stamp too wide to keep its runs", true, kErase, 50, 4.0f},
    };
    for (const Case& c : cases) {
        RefPtr<StampStroke> stroke = StampStroke::create(stamp(44, c.round));
        stroke->setStampScale(c.scale);
        stroke->setBlendFunc(c.blend);
        stroke->setRun({300, 300}, {1, 0}, c.count);
        const auto quads = drawn(stroke.get());
        ASSERT_EQ(quads.size(), static_cast<std::size_t>(c.count)) << c.what;
        // Stamp k centred at first + k * step, the picture's size times the scale.
        const auto& last = quads.back().corners;
        EXPECT_FLOAT_EQ((last[0].position.x + last[3].position.x) / 2.0f,
                        300.0f + static_cast<float>(c.count - 1))
            << c.what;
        EXPECT_FLOAT_EQ(last[3].position.x - last[0].position.x, 44.0f * c.scale) << c.what;
    }
    // Nothing at all for an empty run or a missing picture.
    RefPtr<StampStroke> none = StampStroke::create(nullptr);
    none->setRun({0, 0}, {1, 0}, 10);
    EXPECT_TRUE(drawn(none.get()).empty());
}

} // namespace
} // namespace stage
