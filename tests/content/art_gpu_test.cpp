// The pictures the game's logic depends on, placed, turned and tinted as the game does and drawn
// through the engine: what the player sees must agree with what the game's state says.

#include "content/content_gpu_fixture.h"
#include "engine/scene/canvas.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace stage;

namespace content_test {
namespace {

constexpr double kPi = 3.14159265358979323846;

Sprite* placed(Node* root, const std::string& name, Vec2 at, float scale = 1.0f, float rotation = 0.0f) {
    Sprite* s = Sprite::create(name);
    EXPECT_GT(s->getContentSize().width, 0) << name << " did not load";
    s->setPosition(at);
    s->setScale(scale);
    s->setRotation(rotation);
    root->addChild(s);
    return s;
}

using ContentArtGpu = ContentGpuTest;

TEST_F(ContentArtGpu, FullScreenPicturesCoverTheDesignAreaCentred) {
    struct Case {
        const char* name;
        float scale;
        int minAlpha; // the dimming sheets let what is below show through
    };
    const Case cases[] = {
        {"quarn_loading_bg.png", 1, 255}, {"Main_bg.png", 1, 255},          {"Lv_bg.png", 1, 255},
        {"MainscreenBg.png", 1, 255},     {"LevelBg.png", 1, 255},          {"Comman_bg.png", 1, 255},
        {"TransparentBg.png", 1, 100},    {"TransparentBg.png", 1.6f, 100}, {"Black_bg.png", 1, 100}};
    for (const auto& c : cases) {
        Node* root = Node::create();
        placed(root, c.name, {384, 512}, c.scale);
        drawFrame(root);
        const int uncovered = countPixels([&](Color4B p) { return p.a < c.minAlpha; });
        EXPECT_EQ(uncovered, 0) << c.name << " at scale " << c.scale;
    }
}

// Didiv Urez: the wheel's tag is the colour facing the ball; taps turn it by 360/n and step the tag.
TEST_F(ContentArtGpu, DidivUrezWheelShowsTheTagColourTowardsTheBall) {
    const Color3B colours[] = {{255, 252, 0}, {0, 78, 255},  {0, 153, 54},
                               {230, 0, 216}, {0, 255, 252}, {255, 0, 42}};
    const Vec2 wheelAt{384, 276};
    for (int level = 1; level <= 3; ++level) {
        const int n = 2 * level;
        const float step = 360.0f / n;
        // k taps to the right (negative: to the left) from the start.
        for (int k = -n; k <= n; ++k) {
            const int tag = ((k % n) + n) % n + 1;
            // Mid-turn too: the facing segment is wide enough to read while the 0.03 s turn draws.
            for (float drift : {-0.3f, 0.0f, 0.3f}) {
                Node* root = Node::create();
                placed(root, "MainObj_" + std::to_string(level) + ".png", wheelAt, 1, (k + drift) * step);
                drawFrame(root);
                // Between the centre and the ball's stop point 90 units above it.
                for (float up : {55.0f, 88.0f}) {
                    EXPECT_TRUE(near(pixel(Vec2{wheelAt.x, wheelAt.y + up}), colours[tag - 1]))
                        << "MainObj_" << level << " after " << k << " taps, drift " << drift << ", " << up
                        << " above the centre: tag " << tag;
                }
            }
        }
    }
}

// Dodoro Rudado: the game maps the ring's rotation to the tag under the dot by its table.
int dodoroTag(int difficulty, int r) {
    const int width = 360 / (difficulty == 1 ? 3 : difficulty == 2 ? 4 : 6);
    return r <= width ? 1 : (r - 1) / width + 1;
}

TEST_F(ContentArtGpu, DodoroRudadoRingShowsTheTagColourUnderTheDot) {
    const Color3B colours[] = {{42, 181, 194}, {255, 0, 128},  {140, 19, 251},
                               {246, 223, 14}, {86, 249, 114}, {238, 124, 23}};
    for (int d = 1; d <= 3; ++d) {
        const double width = 360.0 / (d == 1 ? 3 : d == 2 ? 4 : 6);
        for (int r = 0; r <= 360; r += 8) {
            const double into = std::fmod(r, width);
            if (into < 5 || into > width - 5)
                continue; // the dot sits on a seam
            Node* root = Node::create();
            placed(root, "ColorCircle_" + std::to_string(d) + ".png", {384, 512}, 1, static_cast<float>(r));
            drawFrame(root);
            const int tag = dodoroTag(d, r);
            for (float below : {182.0f, 195.0f}) {
                EXPECT_TRUE(near(pixel(Vec2{384, 512 - below}), colours[tag - 1]))
                    << "ColorCircle_" << d << " at rotation " << r << ", " << below << " below: tag " << tag;
            }
        }
    }
}

// Doruz Eriri: the needle turns about the ring's centre; its tip marker hides the target's two boundary
// markers as it passes them. While exactly one is hidden the player may tap, so the tip must then be on
// the target's colour; the second is hidden only once the tip has crossed the whole segment.
struct Variant {
    int number;
    std::vector<Vec2> markers;
    std::vector<Color3B> colours;
    std::vector<std::pair<int, int>> bounds; // the markers of each colour, 1-based
};

const std::vector<Variant>& variants() {
    static const std::vector<Variant> v = {
        {1,
         {{172, 632}, {383, 268}, {595, 636}},
         {{255, 45, 94}, {201, 16, 145}, {0, 220, 32}},
         {{2, 1}, {3, 1}, {2, 3}}},
        {2,
         {{241, 707}, {153, 439}, {388, 266}, {610, 431}, {530, 703}},
         {{157, 57, 38}, {255, 45, 94}, {0, 220, 32}, {201, 16, 145}, {42, 0, 151}},
         {{2, 1}, {2, 3}, {4, 3}, {4, 5}, {1, 5}}},
        {3,
         {{211, 684}, {212, 343}, {557, 339}, {561, 680}},
         {{255, 45, 94}, {0, 220, 32}, {201, 16, 145}, {42, 0, 151}},
         {{2, 1}, {2, 3}, {4, 3}, {4, 1}}},
    };
    return v;
}

constexpr Vec2 kRingCentre{384, 512};

double compass(Vec2 p) {
    return std::fmod(std::atan2(p.x - kRingCentre.x, p.y - kRingCentre.y) * 180.0 / kPi + 360.0, 360.0);
}

double angleBetween(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

TEST_F(ContentArtGpu, DoruzEririTipHidesTheTargetMarkersAsItCrossesTheTargetColour) {
    for (const auto& v : variants()) {
        Node* root = Node::create();
        placed(root, "circle_" + std::to_string(v.number) + ".png", kRingCentre);
        drawFrame(root); // the ring alone, to read its colour under the tip

        Sprite* needle = placed(root, "Line_Big.png", kRingCentre);
        Sprite* tip = Sprite::create("CloseNormal.png");
        tip->setPosition(46, 475);
        tip->setVisible(false);
        needle->addChild(tip);
        const Size box = tip->getContentSize();
        ASSERT_GT(box.width, 0);
        // The game's hit test: the tip's unturned box about its place in the layer holds the marker.
        auto tipAt = [&] { return needle->convertToWorldSpace(tip->getPosition()); };
        auto touches = [&](Vec2 marker) {
            const Vec2 t = tipAt();
            return std::abs(marker.x - t.x) <= box.width / 2 && std::abs(marker.y - t.y) <= box.height / 2;
        };

        for (std::size_t c = 0; c < v.bounds.size(); ++c) {
            const Vec2 first = v.markers[v.bounds[c].first - 1], second = v.markers[v.bounds[c].second - 1];
            // The segment's middle, seen from the centre, halfway between its markers the short way round
            // or the long way (the one segment that is wider than 180 degrees has none).
            const double a1 = compass(first), a2 = compass(second);
            double mid = std::fmod((a1 + a2) / 2.0 + (std::abs(a1 - a2) > 180 ? 180 : 0), 360.0);
            for (double speed : {1.0, 4.5}) {
                for (int direction : {1, -1}) {
                    bool visible[2] = {true, true};
                    int insideFrames = 0;
                    double scoresOutside = -1; // the first angle where a tap would score off the target
                    // One full turn starting opposite the segment, one step per frame as the game turns.
                    for (double a = mid + 180; std::abs(a - (mid + 180)) <= 360; a += speed * direction) {
                        needle->setRotation(static_cast<float>(a));
                        for (int m = 0; m < 2; ++m) {
                            if (visible[m] && touches(m == 0 ? first : second))
                                visible[m] = false;
                        }
                        const double tipAngle = compass(tipAt());
                        const double radius =
                            std::hypot(tipAt().x - kRingCentre.x, tipAt().y - kRingCentre.y);
                        ASSERT_GE(radius, 240.0);
                        ASSERT_LE(radius, 246.0);
                        ASSERT_LT(angleBetween(tipAngle, a), 0.5) << "the tip follows the needle clockwise";
                        const bool nearSeam =
                            angleBetween(tipAngle, a1) < 4 + speed || angleBetween(tipAngle, a2) < 4 + speed;
                        if (visible[0] != visible[1]) {
                            ++insideFrames;
                            if (!nearSeam && scoresOutside < 0 && !near(pixel(tipAt()), v.colours[c]))
                                scoresOutside = tipAngle;
                        }
                        if (!visible[0] && !visible[1]) {
                            EXPECT_TRUE(nearSeam) << "circle_" << v.number << " colour " << c + 1
                                                  << ": lost at " << tipAngle << ", inside the target";
                            break;
                        }
                    }
                    EXPECT_FALSE(visible[0] || visible[1])
                        << "circle_" << v.number << " colour " << c + 1 << " speed " << speed
                        << ": the tip missed a marker";
                    EXPECT_LT(scoresOutside, 0)
                        << "circle_" << v.number << " colour " << c + 1 << ": a tap would score at "
                        << scoresOutside << " degrees, off the target colour";
                    EXPECT_GT(insideFrames, 0)
                        << "circle_" << v.number << " colour " << c + 1 << " speed " << speed;
                }
            }
        }
    }
}

// Tinted pictures are white where the tint must show: the tint is multiplied in, so every pixel drawn
// is the tint colour scaled, and the body is the tint exactly.
TEST_F(ContentArtGpu, TintedPicturesShowExactlyTheTintColour) {
    struct Case {
        const char* name;
        Vec2 body; // a point of the picture's body, in its own units (origin bottom-left)
        float scale, rotation;
        std::vector<Color3B> tints;
    };
    const Case cases[] = {
        {"PlayareaDots.png", {25, 25}, 1.3f, 0, {{255, 252, 0}, {0, 78, 255}, {255, 0, 42}}},
        {"PlayareaDots1.png", {22, 22}, 1, 0, {{42, 181, 194}, {140, 19, 251}, {238, 124, 23}}},
        {"Line_Big.png", {46, 324}, 1, 130, {{157, 57, 38}, {0, 220, 32}, {42, 0, 151}}},
        {"LevelRedirect.png", {260, 75}, 1, 0, {{209, 83, 130}, {110, 91, 204}, {255, 108, 0}}},
    };
    for (const auto& c : cases) {
        for (Color3B tint : c.tints) {
            Node* root = Node::create();
            Sprite* s = placed(root, c.name, {384, 512}, c.scale, c.rotation);
            s->setColor(tint);
            drawFrame(root);
            EXPECT_TRUE(near(pixel(s->convertToWorldSpace(c.body)), tint, 2)) << c.name;
            const int sum = tint.r + tint.g + tint.b;
            const int offHue = countPixels([&](Color4B p) {
                const double k = double(p.r + p.g + p.b) / sum;
                return std::abs(p.r - k * tint.r) > 3 || std::abs(p.g - k * tint.g) > 3 ||
                       std::abs(p.b - k * tint.b) > 3;
            });
            EXPECT_EQ(offHue, 0) << c.name << " shows colours other than its tint";
        }
    }
}

// The eraser: "fire.png" drawn into the canvas with source factor zero thins the canvas by its alpha.
TEST_F(ContentArtGpu, FireStampErasesTheCanvasUnderItsOpaquePart) {
    Texture* fire = TextureCache::shared().texture("fire.png");
    ASSERT_TRUE(fire);
    const int w = fire->pixelWidth(), h = fire->pixelHeight();
    Canvas* canvas = Canvas::create(kWidth, kHeight);
    canvas->beginWithClear({1, 0, 0, 1});
    Sprite* stamp = Sprite::create("fire.png");
    const Vec2 at{300, 400};
    stamp->setPosition(at);
    stamp->setBlendFunc({blend::kZero, blend::kOneMinusSrcAlpha});
    canvas->visit(stamp);
    canvas->end();
    std::vector<std::uint8_t> pixels;
    ASSERT_TRUE(canvas->readPixels(pixels));
    auto alphaAt = [&](int x, int y) {
        return int(pixels[(static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4 + 3]);
    };

    int cleared = 0;
    const int left = static_cast<int>(at.x) - w / 2, top = static_cast<int>(at.y) + h / 2 - 1;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const int stampAlpha = fire->pixels()[(static_cast<std::size_t>(j) * w + i) * 4 + 3];
            ASSERT_NEAR(alphaAt(left + i, top - j), 255 - stampAlpha, 2)
                << "fire.png pixel " << i << "," << j;
            cleared += stampAlpha == 255 ? 1 : 0;
        }
    }
    EXPECT_GT(cleared, 0) << "the stamp has an opaque core";
    EXPECT_EQ(alphaAt(static_cast<int>(at.x), static_cast<int>(at.y)), 0)
        << "its middle clears the canvas through";
    // Nothing outside the stamp is touched.
    for (auto [x, y] : {std::pair{left - 1, top}, {left + w, top}, {left, top + 1}, {left, top - h}})
        EXPECT_EQ(alphaAt(x, y), 255) << x << "," << y;
}

} // namespace
} // namespace content_test
