// Pictures drawn only over their visible texels, and nodes that opaque boxes drawn later hide left
// out: the frame must come out exactly as when everything is drawn whole.
#include "engine/render/gpu_fixture.h"
#include "engine/render/visible_texels.h"
#include "engine/scene/draw_order.h"
#include "engine/scene/quad_recorder.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace stage {
namespace {

using test::QuadRecorder;
using testing::GpuFrameTest;

class TrimGpuTest : public GpuFrameTest<96, 80> {
protected:
    // 12 x 10 with clear borders round a soft blob: opaque at (5, 4), faint around it, one stray
    // texel at (9, 2).
    static std::vector<std::uint8_t> blob() {
        std::vector<std::uint8_t> rgba(12 * 10 * 4, 0);
        auto put = [&rgba](int x, int y, std::uint8_t a) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 12 + x) * 4];
            p[0] = a;
            p[1] = static_cast<std::uint8_t>(a / 2);
            p[2] = static_cast<std::uint8_t>(a / 3);
            p[3] = a;
        };
        for (int y = 3; y <= 5; ++y)
            for (int x = 4; x <= 6; ++x)
                put(x, y, 90);
        put(5, 4, 255);
        put(9, 2, 40);
        return rgba;
    }

    void readFrame(std::vector<std::uint8_t>& pixels) {
        pixels.assign(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
        int w = 0, h = 0;
        renderer().readFrame(w, h, pixels.data(), pixels.size());
    }

    std::vector<std::uint8_t> frameOf(Sprite* sprite) {
        RefPtr<Node> root = Node::create();
        root->addChild(sprite);
        drawFrame(root.get(), {kWidth, kHeight}, {0.2f, 0.4f, 0.6f, 1.0f});
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
        int w = 0, h = 0;
        renderer().readFrame(w, h, pixels.data(), pixels.size());
        return pixels;
    }
};

TEST_F(TrimGpuTest, ATrimmedPictureDrawsTheSameFrameAsTheWholeOne) {
    RefPtr<Texture> whole = Texture::create(12, 10, blob());
    RefPtr<Texture> trimmed = Texture::create(12, 10, blob());
    trimmed->setVisibleTexels(visibleTexels(trimmed->pixels().data(), 12, 10));
    ASSERT_EQ(trimmed->visibleTexels(), (TexelRect{4, 2, 6, 4}));
    struct Pose {
        const char* what;
        float scale, rotation;
        bool flipX, flipY;
        Rect rect;
    };
    const Pose poses[] = {
        {"one to one", 1.0f, 0.0f, false, false, {0, 0, 12, 10}},
        {"magnified", 5.0f, 0.0f, false, false, {0, 0, 12, 10}},
        {"magnified, turned", 4.3f, 33.0f, false, false, {0, 0, 12, 10}},
        {"mirrored both ways", 3.5f, 0.0f, true, true, {0, 0, 12, 10}},
        {"mirrored across", 3.0f, 0.0f, true, false, {0, 0, 12, 10}},
        {"part of the picture", 6.0f, 0.0f, false, true, {5, 1, 7, 6}},
        {"minified", 0.45f, 10.0f, false, false, {0, 0, 12, 10}},
    };
    for (const Pose& pose : poses) {
        auto posed = [&pose](Texture* texture) {
            Sprite* s = Sprite::createWithTexture(texture, pose.rect);
            s->setPosition(47.3f, 38.6f);
            s->setScale(pose.scale);
            s->setRotation(pose.rotation);
            s->setFlippedX(pose.flipX);
            s->setFlippedY(pose.flipY);
            return s;
        };
        Sprite* trimmedSprite = posed(trimmed.get());
        QuadRecorder recorder;
        trimmedSprite->draw(recorder, AffineTransform::identity());
        ASSERT_EQ(recorder.quads.size(), 1u) << pose.what;
        // Smaller than the content box wherever the rect reaches the clear border.
        const auto& q = recorder.quads[0].corners;
        EXPECT_LT((q[1].position.x - q[0].position.x) * (q[2].position.y - q[0].position.y),
                  trimmedSprite->getContentSize().width * trimmedSprite->getContentSize().height)
            << pose.what;
        EXPECT_EQ(frameOf(trimmedSprite), frameOf(posed(whole.get()))) << pose.what;
    }
    // A picture with an opaque middle: the middle without blending, its rim blended round it; the
    // frame as the whole picture drawn blended gives it (seams within a level of rounding).
    std::vector<std::uint8_t> board(40 * 30 * 4, 0);
    for (int y = 2; y < 28; ++y)
        for (int x = 2; x < 38; ++x) {
            const bool rim = x < 5 || x > 34 || y < 5 || y > 24;
            const std::uint8_t a = rim ? static_cast<std::uint8_t>(60 + 5 * x) : 255;
            std::uint8_t* p = &board[(static_cast<std::size_t>(y) * 40 + x) * 4];
            p[0] = static_cast<std::uint8_t>(a * x / 40);
            p[1] = static_cast<std::uint8_t>(a * y / 30);
            p[2] = a / 2;
            p[3] = a;
        }
    RefPtr<Texture> plainBoard = Texture::create(40, 30, board);
    RefPtr<Texture> splitBoard = Texture::create(40, 30, board);
    splitBoard->setVisibleTexels(visibleTexels(board.data(), 40, 30));
    splitBoard->setOpaqueTexels(opaqueTexels(board.data(), 40, 30, splitBoard->visibleTexels()));
    ASSERT_FALSE(splitBoard->opaqueTexels().empty());
    for (float rotation : {0.0f, 21.0f})
        for (bool flip : {false, true}) {
            auto posed = [&](Texture* texture) {
                Sprite* s = Sprite::createWithTexture(texture);
                s->setPosition(48.2f, 40.4f);
                s->setScale(1.7f);
                s->setRotation(rotation);
                s->setFlippedX(flip);
                return s;
            };
            Sprite* split = posed(splitBoard.get());
            QuadRecorder recorder;
            split->draw(recorder, AffineTransform::identity());
            ASSERT_EQ(recorder.quads.size(), 5u);
            EXPECT_EQ(recorder.quads.back().blend, BlendFunc::disabled());
            const std::vector<std::uint8_t> a = frameOf(split), b = frameOf(posed(plainBoard.get()));
            int off = 0;
            for (std::size_t i = 0; i < a.size(); ++i)
                off += std::abs(a[i] - b[i]) > 1 ? 1 : 0;
            EXPECT_EQ(off, 0) << rotation << (flip ? " flipped" : "");
        }

    // A rect of clear texels, more than a texel from any visible one, draws nothing.
    QuadRecorder recorder;
    Sprite::createWithTexture(trimmed.get(), Rect(0, 7, 12, 3))->draw(recorder, AffineTransform::identity());
    EXPECT_TRUE(recorder.quads.empty());
}

// Sprites of one colour: opaque ones cover their box.
Sprite* block(Rect box, std::uint8_t opacity = 255) {
    Sprite* s = Sprite::create();
    s->setTextureRect(Rect(0, 0, box.size.width, box.size.height));
    s->setAnchorPoint({0, 0});
    s->setPosition(box.origin);
    s->setOpacity(opacity);
    return s;
}

std::vector<Vec2> drawnOrigins(Node* root) {
    QuadRecorder recorder;
    DrawOrder order;
    order.draw(recorder, root, AffineTransform::identity());
    std::vector<Vec2> out;
    for (const auto& quad : recorder.quads)
        out.push_back(quad.corners[0].position);
    return out;
}

TEST(OcclusionTest, NodesWhollyUnderAnOpaqueBoxDrawnLaterAreLeftOut) {
    RefPtr<Node> root = Node::create();
    root->addChild(block({10, 10, 20, 20})); // wholly under the cover: left out
    root->addChild(block({90, 10, 20, 20})); // half under it: drawn
    root->addChild(block({0, 0, 100, 60}));  // the cover
    root->addChild(block({20, 20, 5, 5}));   // over the cover: drawn
    EXPECT_EQ(drawnOrigins(root.get()), (std::vector<Vec2>{{90, 10}, {0, 0}, {20, 20}}));
}

TEST(OcclusionTest, APictureWithAnOpaqueMiddleHidesWhatLiesWhollyUnderTheMiddle) {
    // 40 x 30, translucent in its outer five texels, opaque inside; shown five times as large.
    std::vector<std::uint8_t> rgba(40 * 30 * 4, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            std::fill_n(&rgba[(static_cast<std::size_t>(y) * 40 + x) * 4], 4,
                        x < 5 || x >= 35 || y < 5 || y >= 25 ? 100 : 255);
    Texture* picture = Texture::create(40, 30, rgba);
    picture->setOpaqueTexels(opaqueTexels(rgba.data(), 40, 30, {0, 0, 40, 30}));
    ASSERT_EQ(picture->opaqueTexels(), (TexelRect{5, 5, 30, 20}));
    RefPtr<Node> root = Node::create();
    root->addChild(block({40, 40, 100, 50})); // under the middle (30..170 x 30..120 with its margin)
    root->addChild(block({10, 40, 100, 50})); // reaching into the rim: drawn
    Sprite* board = Sprite::createWithTexture(picture);
    board->setAnchorPoint({0, 0});
    board->setScale(5.0f);
    root->addChild(board);
    const std::vector<Vec2> drawn = drawnOrigins(root.get());
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0], Vec2(10, 40));
}

TEST(OcclusionTest, OnlyOpaqueUnturnedBoxesCoverAndOnlyBoxedDrawingIsLeftOut) {
    struct Case {
        const char* what;
        std::function<void(Sprite*)> change;
        bool hides;
    };
    const Case cases[] = {
        {"opaque", [](Sprite*) {}, true},
        {"translucent", [](Sprite* s) { s->setOpacity(254); }, false},
        {"turned", [](Sprite* s) { s->setRotation(0.5f); }, false},
        {"additive", [](Sprite* s) { s->setBlendFunc(BlendFunc::additive()); }, false},
        {"hidden", [](Sprite* s) { s->setVisible(false); }, false},
        {"picture with alpha",
         [](Sprite* s) {
             s->setTexture(Texture::create(1, 1, {10, 10, 10, 200}));
         },
         false},
        {"opaque picture",
         [](Sprite* s) {
             s->setTexture(Texture::create(1, 1, {10, 10, 10, 255}));
         },
         true},
    };
    for (const Case& c : cases) {
        RefPtr<Node> root = Node::create();
        root->addChild(block({10, 10, 20, 20}));
        Sprite* cover = block({0, 0, 100, 60});
        c.change(cover);
        if (cover->getTexture() != nullptr)
            cover->setScale(100.0f, 60.0f);
        root->addChild(cover);
        const std::vector<Vec2> drawn = drawnOrigins(root.get());
        const bool drawnUnder = !drawn.empty() && drawn[0] == Vec2(10, 10);
        EXPECT_EQ(drawnUnder, !c.hides) << c.what;
    }
}

TEST_F(TrimGpuTest, ASheetThatBlendsIsDrawnAroundTheOpaquePanelLaterOverItWithTheSameFrame) {
    // A dimming sheet with alpha varying over it, over a background, under an opaque panel placed off
    // the pixel grid and scaled, and a translucent mark over the panel's edge.
    std::vector<std::uint8_t> sheetTexels(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = &sheetTexels[(static_cast<std::size_t>(y) * 32 + x) * 4];
            p[3] = static_cast<std::uint8_t>(120 + 3 * x);
            p[0] = static_cast<std::uint8_t>(p[3] / 4);
            p[2] = static_cast<std::uint8_t>(p[3] / 2);
        }
    RefPtr<Texture> sheetPicture = Texture::create(32, 32, sheetTexels);
    auto scene = [&] {
        RefPtr<Node> root = Node::create();
        root->addChild(block({0, 0, 96, 80}));
        Sprite* sheet = Sprite::createWithTexture(sheetPicture.get());
        sheet->setPosition(48, 40);
        sheet->setScale(3.2f, 2.7f);
        root->addChild(sheet);
        Sprite* panel = block({17.3f, 11.6f, 30, 22});
        panel->setColor({40, 160, 90});
        panel->setScale(1.7f, 1.8f);
        root->addChild(panel);
        Sprite* mark = block({10, 30, 30, 10}, 128);
        mark->setColor({250, 200, 0});
        root->addChild(mark);
        return root;
    };

    RefPtr<Node> cut = scene();
    const double before = renderer().blendedPixels();
    drawFrame(cut.get());
    const double blendedCut = renderer().blendedPixels() - before;
    std::vector<std::uint8_t> a;
    readFrame(a);

    // The same nodes drawn one by one, whole.
    RefPtr<Node> whole = scene();
    const double start = renderer().blendedPixels();
    beginFrame();
    for (const RefPtr<Node>& child : whole->getChildren())
        child->draw(renderer(), child->nodeToParentTransform());
    endFrame();
    const double blendedWhole = renderer().blendedPixels() - start;
    std::vector<std::uint8_t> b;
    readFrame(b);

    int off = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        off += std::abs(a[i] - b[i]) > 1 ? 1 : 0;
    EXPECT_EQ(off, 0);
    // The panel's 51 x 39.6 less four units each way are not blended.
    EXPECT_NEAR(blendedWhole - blendedCut, 47.0 * 35.6, 60.0);
}

TEST_F(TrimGpuTest, TheSameSheetLaidTwiceFillsTheFrameOnceWithTheSameFrame) {
    // A see-through dimming sheet, its colour and alpha changing across it, laid twice, scaled up and
    // off the pixel grid, over a background of stripes; then the same sheet mirrored, which is not the
    // same. The sheet over itself is exact at texel centres and within rounding between them where
    // colour and alpha change as slowly as on a dimmer (the popups' differ by at most 3 levels).
    std::vector<std::uint8_t> sheetTexels(24 * 20 * 4);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x) {
            std::uint8_t* p = &sheetTexels[(static_cast<std::size_t>(y) * 24 + x) * 4];
            p[3] = static_cast<std::uint8_t>(180 + x + y);
            p[0] = static_cast<std::uint8_t>(p[3] * x / 40);
            p[1] = static_cast<std::uint8_t>(p[3] / 3);
            p[2] = static_cast<std::uint8_t>(p[3] * y / 30);
        }
    RefPtr<Texture> sheetPicture = Texture::create(24, 20, sheetTexels);
    auto scene = [&](bool flipSecond) {
        RefPtr<Node> root = Node::create();
        for (int i = 0; i < 6; ++i) {
            Sprite* stripe = block({static_cast<float>(i * 16), 0, 16, 80});
            stripe->setColor(
                {static_cast<std::uint8_t>(40 * i), 200, static_cast<std::uint8_t>(250 - 40 * i)});
            root->addChild(stripe);
        }
        for (int i = 0; i < 2; ++i) {
            Sprite* sheet = Sprite::createWithTexture(sheetPicture.get());
            sheet->setPosition(47.3f, 40.6f);
            sheet->setScale(4.4f);
            sheet->setFlippedX(flipSecond && i == 1);
            root->addChild(sheet);
        }
        return root;
    };
    std::vector<std::uint8_t> folded, whole;
    RefPtr<Node> twice = scene(false);
    drawFrame(twice.get()); // makes the sheet over itself
    const double before = renderer().blendedPixels();
    drawFrame(twice.get());
    const double blendedFolded = renderer().blendedPixels() - before;
    readFrame(folded);

    beginFrame();
    const double start = renderer().blendedPixels();
    for (const RefPtr<Node>& child : twice->getChildren())
        child->draw(renderer(), child->nodeToParentTransform());
    endFrame();
    const double blendedWhole = renderer().blendedPixels() - start;
    readFrame(whole);

    int worst = 0;
    for (std::size_t i = 0; i < folded.size(); ++i)
        worst = std::max(worst, std::abs(folded[i] - whole[i]));
    EXPECT_LE(worst, 2);
    // The frame is 96 x 80; the sheet covers it all.
    EXPECT_NEAR(blendedWhole, 2.0 * 96 * 80, 1.0);
    EXPECT_NEAR(blendedFolded, 96.0 * 80, 1.0);

    // Mirrored, the second sheet is another picture on screen: both are drawn.
    RefPtr<Node> mirrored = scene(true);
    const double mark = renderer().blendedPixels();
    drawFrame(mirrored.get());
    EXPECT_NEAR(renderer().blendedPixels() - mark, 2.0 * 96 * 80, 1.0);
}

} // namespace
} // namespace stage
