/*
 * Draws small node trees on the GPU and compares the pixels that come back with colours and boxes
 * worked out by hand. A test builds sprites from one-colour or tiny pictures, hangs them under a
 * root, passes the root to drawFrame and then reads the result through pixel or coverage. Both
 * readers look at the frame drawn last, so a changed node needs another drawFrame before it is
 * checked. The last test has no expected colours: it draws one scene in two ways and compares the
 * frames byte by byte.
 */
#include "engine/scene/sprite.h"

#include "engine/render/gpu_fixture.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

using testing::GpuTest;

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

class SpriteGpuTest : public GpuTest {
protected:
    // The position set on the result names its centre, so a 16 x 16 sprite reaches 8 units each
    // way before scaling.
    Sprite* sprite(Color4B color, int w = 16, int h = 16) {
        return Sprite::createWithTexture(solidTexture(w, h, color));
    }

    // Bounding box of the pixels for which `test` holds, in frame pixels: {minX, minY, maxX + 1, maxY + 1}.
    template <typename Test> Rect coverage(Test test) const {
        // The minima start past the frame and the maxima at -1, so the first hit replaces all
        // four. A maxX still at -1 means no pixel passed, and the result is an empty Rect.
        int minX = kWidth, minY = kHeight, maxX = -1, maxY = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (test(pixel(x, y))) {
                    minX = std::min(minX, x);
                    minY = std::min(minY, y);
                    maxX = std::max(maxX, x);
                    maxY = std::max(maxY, y);
                }
        if (maxX < 0)
            return {};
        // The Rect holds origin and size, not two corners. The maxima are inclusive, hence the +
        // 1: columns 24 to 55 give a width of 32.
        return {float(minX), float(minY), float(maxX + 1 - minX), float(maxY + 1 - minY)};
    }
};

TEST_F(SpriteGpuTest, PositionAndScalePlaceTheSpriteAboutItsCentre) {
    Node* root = Node::create();
    Sprite* s = sprite(kWhite);
    s->setPosition(40, 50);
    s->setScale(2.0f, 1.5f);
    root->addChild(s);
    drawFrame(root);
    // 16 x 2 = 32 wide and 16 x 1.5 = 24 high, centred on (40, 50): the left edge is 40 - 16 = 24,
    // the top row 50 - 12 = 38.
    EXPECT_EQ(coverage([](Color4B c) { return c.r > 128; }), (Rect{24, 38, 32, 24}));
    EXPECT_TRUE(near(pixel(40, 50), kWhite));
}

TEST_F(SpriteGpuTest, NegativeScaleMirrorsThePicture) {
    // Red left half, blue right half.
    std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 0, 255, 255};
    Node* root = Node::create();
    Sprite* s = Sprite::createWithTexture(Texture::create(2, 1, std::move(pixels)));
    s->setPosition(64, 64);
    s->setScale(-20.0f, 20.0f);
    root->addChild(s);
    drawFrame(root);
    // The picture spans x 44 to 84 with its colours meeting at 64. Both probes lie 14 pixels from
    // that seam, clear of any mixing there.
    EXPECT_TRUE(near(pixel(50, 64), kBlue, 8)) << pixel(50, 64);
    EXPECT_TRUE(near(pixel(78, 64), kRed, 8)) << pixel(78, 64);
}

TEST_F(SpriteGpuTest, TintOfAWhitePictureShowsTheTintExactlyAndOpacityBlends) {
    Node* root = Node::create();
    Sprite* tinted = sprite(kWhite);
    tinted->setPosition(20, 20);
    tinted->setColor({255, 128, 0});
    Sprite* faded = sprite(kWhite);
    faded->setPosition(60, 20);
    faded->setOpacity(128);
    Sprite* both = sprite(kWhite);
    both->setPosition(100, 20);
    both->setColor({0, 200, 100});
    both->setOpacity(64);
    root->addChild(tinted);
    root->addChild(faded);
    root->addChild(both);
    drawFrame(root, {kWidth, kHeight}, {0, 0, 1, 1});
    EXPECT_TRUE(near(pixel(20, 20), {255, 128, 0, 255})) << pixel(20, 20);
    // Opacity 128 over the blue background: red and green are 255 x 128 / 255 = 128, and blue adds
    // 128 from the sprite to 127 let through.
    EXPECT_TRUE(near(pixel(60, 20), {128, 128, 255, 255})) << pixel(60, 20);
    // At opacity 64, green is 200 x 64 / 255 = 50; blue is 25 from the sprite plus 191 from the
    // background, 216.
    EXPECT_TRUE(near(pixel(100, 20), {0, 50, 216, 255}, 3)) << pixel(100, 20);
}

TEST_F(SpriteGpuTest, BlendFunctionsApplyPerSprite) {
    Node* root = Node::create();
    Sprite* under = sprite({100, 100, 100, 255});
    under->setPosition(64, 64);
    Sprite* added = sprite({100, 0, 0, 255});
    added->setPosition(64, 64);
    added->setBlendFunc(BlendFunc::additive());
    root->addChild(under);
    root->addChild(added);
    drawFrame(root);
    // Red sums to 100 + 100. Ordinary blending of this opaque sprite would leave (100, 0, 0).
    EXPECT_TRUE(near(pixel(64, 64), {200, 100, 100, 255})) << pixel(64, 64);
}

TEST_F(SpriteGpuTest, LocalAndGlobalZDecideWhatIsOnTop) {
    Node* root = Node::create();
    Node* left = Node::create();
    Node* right = Node::create();
    root->addChild(left);
    root->addChild(right);
    Sprite* red = sprite(kRed);
    red->setPosition(64, 64);
    Sprite* blue = sprite(kBlue);
    blue->setPosition(64, 64);
    right->addChild(blue, 0);
    // Local z ranks a node only among its siblings, so this 5 is never weighed against blue's 0
    // under the other parent.
    left->addChild(red, 5);
    drawFrame(root);
    EXPECT_TRUE(near(pixel(64, 64), kBlue)) << "a later sibling's subtree draws above, whatever the local z";

    red->setGlobalZOrder(1.0f);
    drawFrame(root);
    EXPECT_TRUE(near(pixel(64, 64), kRed)) << "global z lifts a node above the rest of the tree";

    // Raising the parent moves its whole subtree after right's. Red's global z goes back to 0 so
    // that local order alone puts it on top.
    left->setLocalZOrder(1);
    red->setGlobalZOrder(0.0f);
    drawFrame(root);
    EXPECT_TRUE(near(pixel(64, 64), kRed));
}

TEST_F(SpriteGpuTest, ASqueezedLayerDrawsAboutTheCentreOfTheDesignArea) {
    // The design area of the game stretched onto the frame: 6 units per pixel across, 8 up.
    const Size design{768, 1024};
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Sprite* s = sprite(kWhite, 96, 80);
    s->setPosition(384, 912);
    layer->addChild(s);
    // Scaling about y = 0 instead would put the sprite's centre at 0.8 x 912 = 729.6, not 832.
    // Only y is squeezed, so the width stays 96 / 6 = 16 pixels.
    layer->setScaleY(0.8f);
    drawFrame(scene, design);
    // y = 512 + 0.8 (912 - 512) = 832, 64 units high: 800 to 864, i.e. pixels 100 to 108.
    EXPECT_EQ(coverage([](Color4B c) { return c.r > 128; }), (Rect{56, 100, 16, 8}));
    EXPECT_TRUE(near(pixel(2, 2), kBlack));
}

// What a picture of one colour draws as that colour, sampling nothing, is what sampling it draws: a
// turned, scaled, tinted see-through sheet over a two-coloured ground, once and laid over itself.
TEST_F(SpriteGpuTest, APictureOfOneColourDrawsAsSamplingItWould) {
    constexpr Color4B kSheet{0, 60, 90, 150};
    std::vector<std::uint8_t> frames[2];
    // The passes differ only in setUniformColor. Each appends its pixels row by row as r, g, b, a,
    // so equal indices in the two vectors mean the same channel of the same pixel.
    for (int asColour = 0; asColour < 2; ++asColour) {
        Node* root = Node::create();
        Sprite* left = sprite(kRed, 64, 128);
        left->setPosition(32, 64);
        Sprite* right = sprite(kWhite, 64, 128);
        right->setPosition(96, 64);
        root->addChild(left);
        root->addChild(right);
        for (int i = 0; i < 3; ++i) {
            Texture* picture = solidTexture(40, 24, kSheet);
            if (asColour)
                picture->setUniformColor(kSheet);
            Sprite* sheet = Sprite::createWithTexture(picture);
            // x = 64 is where the red and white halves meet, so every sheet blends over both. The
            // third, centred at y = 120, also runs off the frame's edge.
            sheet->setPosition(64, 40 + 40 * i);
            sheet->setRotation(17.0f);
            sheet->setScale(1.7f, 1.3f);
            sheet->setColor({255, 200, 120});
            sheet->setOpacity(i == 1 ? 255 : 190);
            root->addChild(sheet);
            // The last one twice in a row: drawn once, as itself over itself.
            if (i == 2) {
                // Texture, position, turn, scale, tint and opacity must all repeat the sheet just
                // added; with any difference the two would no longer be one picture laid over
                // itself.
                Sprite* again = Sprite::createWithTexture(picture);
                again->setPosition(sheet->getPosition());
                again->setRotation(17.0f);
                again->setScale(1.7f, 1.3f);
                again->setColor({255, 200, 120});
                again->setOpacity(190);
                root->addChild(again);
            }
        }
        drawFrame(root);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Color4B c = pixel(x, y);
                frames[asColour].insert(frames[asColour].end(), {c.r, c.g, c.b, c.a});
            }
    }
    int worst = 0;
    for (std::size_t i = 0; i < frames[0].size(); ++i)
        worst = std::max(worst, std::abs(frames[0][i] - frames[1][i]));
    // The tint's product is rounded once more when it is the vertex's colour.
    EXPECT_LE(worst, 1);
    // Two frames of nothing but zero bytes would also agree, so the match above counts only if
    // something was drawn.
    EXPECT_NE(frames[0], std::vector<std::uint8_t>(frames[0].size(), 0));
}

} // namespace
} // namespace stage
