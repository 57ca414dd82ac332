// Facts of the pictures that the game's logic depends on, checked on the decoded pixels.

#include "content/content_files.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

using namespace content_test;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A picture that cannot be loaded is reported as a non-fatal failure and replaced by a default
// Picture, so the calling test carries on. Tests that need a real size before they scan or index
// therefore assert on it themselves.
Picture load(const std::string& name) {
    auto pic = loadPng(asset(name));
    EXPECT_TRUE(pic) << name;
    return pic ? *pic : Picture{};
}

struct Colour {
    int r, g, b;
};

::testing::AssertionResult near(Rgba got, Colour want, int tolerance = 12) {
    // Alpha must be above 240 as well, so a faint pixel of the right hue does not count. The
    // tolerance holds for each channel on its own and includes its limits: a wanted 78 accepts 66
    // to 90.
    if (got.a > 240 && std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    // Returning an AssertionResult instead of a bool lets EXPECT_TRUE print both colours when the
    // check fails.
    return ::testing::AssertionFailure()
           << "got (" << got.r << "," << got.g << "," << got.b << ", a " << got.a << ") want (" << want.r
           << "," << want.g << "," << want.b << ")";
}

// The pixel at a compass angle (0 up, clockwise) and distance from the picture's centre.
Rgba onCircle(const Picture& p, double degrees, double radius) {
    double a = degrees * kPi / 180.0;
    // Sine goes with x and cosine with y because 0 degrees points up, not right. Negative angles
    // and angles past 360 work too, since both functions repeat, and callers rely on that.
    double x = p.width / 2.0 + radius * std::sin(a);
    // The cosine is subtracted because picture rows count downwards. In a 200 by 200 picture,
    // angle 0 at radius 90 gives x 100 and y 100 - 90 = 10, a pixel near the top.
    double y = p.height / 2.0 - radius * std::cos(a);
    return p.at(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

TEST(ContentArt, FullScreenBackgroundsCoverTheDesignArea) {
    for (const char* n :
         {"quarn_loading_bg.png", "Main_bg.png", "Lv_bg.png", "MainscreenBg.png", "LevelBg.png"}) {
        auto p = load(n);
        EXPECT_EQ(p.width, 768) << n;
        EXPECT_EQ(p.height, 1024) << n;
        // The four corners and the middle stand in for the whole picture. A hole between these
        // samples would go unnoticed, but a transparent border or rounded corners would not.
        for (auto [x, y] :
             std::array<std::pair<int, int>, 5>{{{0, 0}, {767, 0}, {0, 1023}, {767, 1023}, {384, 512}}}) {
            EXPECT_EQ(p.at(x, y).a, 255) << n << " is not opaque at " << x << "," << y;
        }
    }
    // The salon's backdrop is shown unscaled in layers squeezed to 0.8, so it is 1.25 times as tall.
    {
        auto p = load("Comman_bg.png");
        EXPECT_EQ(p.width, 768);
        // 1280 * 0.8 = 1024, so the squeezed picture fills the design height exactly.
        EXPECT_EQ(p.height, 1280);
        for (auto [x, y] :
             std::array<std::pair<int, int>, 5>{{{0, 0}, {767, 0}, {0, 1279}, {767, 1279}, {384, 640}}})
            EXPECT_EQ(p.at(x, y).a, 255) << "Comman_bg.png is not opaque at " << x << "," << y;
    }
    // The dimming sheets cover the design area and let what is below show through; "Black_bg.png" is
    // laid over layers squeezed to 0.8, so it is 1.25 times as tall.
    for (auto [n, height] :
         std::array<std::pair<const char*, int>, 2>{{{"TransparentBg.png", 1024}, {"Black_bg.png", 1280}}}) {
        auto p = load(n);
        EXPECT_EQ(p.width, 768) << n;
        EXPECT_EQ(p.height, height) << n;
        for (auto [x, y] :
             std::array<std::pair<int, int>, 3>{{{0, 0}, {767, height - 1}, {384, height / 2}}}) {
            // Both limits matter: at 100 or less the sheet would hardly dim, and at 230 or more it
            // would hide the layer under it.
            EXPECT_GT(p.at(x, y).a, 100) << n;
            EXPECT_LT(p.at(x, y).a, 230) << n;
        }
    }
}

// Didiv Urez: colour 1 up at rotation 0, each clockwise turn of 360/n brings the next colour up.
TEST(ContentArt, DidivUrezWheelsPutTheColoursInTurnOrder) {
    // Entry 0 is colour 1. The three wheels share this table, and each uses only its first n
    // entries: two for level 1, four for level 2, six for level 3.
    const Colour table[] = {{255, 252, 0}, {0, 78, 255},  {0, 153, 54},
                            {230, 0, 216}, {0, 255, 252}, {255, 0, 42}};
    for (int level = 1; level <= 3; ++level) {
        auto p = load("MainObj_" + std::to_string(level) + ".png");
        int n = 2 * level;
        // The steps are 180, 90 and 60 degrees for the three levels. Segments are centred on
        // multiples of the step, so the seams lie half a step away from them.
        double step = 360.0 / n;
        for (int turns = 0; turns < n; ++turns) {
            // Turned clockwise by turns * step, the picture's angle -turns * step faces up.
            int colour = turns % n;
            // Sampling 0.35 of a step to either side checks the segment's width, not just its
            // middle, and still keeps off the blended seam. With six colours that is 21 degrees
            // out of a half width of 30.
            for (double off : {-0.35 * step, 0.0, 0.35 * step}) {
                for (double radius : {55.0, 90.0}) {
                    // For level 2 after one turn the sampled angle is -90, the left side of the
                    // unturned picture, and it must show table[1], colour 2.
                    EXPECT_TRUE(near(onCircle(p, -turns * step + off, radius), table[colour]))
                        << "MainObj_" << level << " turn " << turns << " offset " << off << " radius "
                        << radius;
                }
            }
        }
    }
}

// Dodoro Rudado: the ring's rotation r (a multiple of 8, 0..360) maps to the tag of the game's table;
// the dot rests about 180 units below the centre, so that is where the tag's colour must be.
int dodoroTag(int difficulty, int r) {
    // Difficulty 1 has 3 segments, 2 has 4, and other values have 6, giving segment widths of 120,
    // 90 and 60 degrees. The ring test repeats this choice to find the seams, so the two must
    // change together.
    const int n = difficulty == 1 ? 3 : difficulty == 2 ? 4 : 6;
    int width = 360 / n;
    // A segment includes its upper limit, so with three segments both 0 and 120 belong to tag 1.
    if (r <= width) {
        return 1;
    }
    // Subtracting 1 before the integer division keeps the upper limit in its own segment. With a
    // width of 120, r 121 gives 120 / 120 + 1 = 2, while r 360 gives 359 / 120 + 1 = 3 and not a
    // fourth tag.
    return (r - 1) / width + 1;
}

TEST(ContentArt, DodoroRudadoRingsShowTheTagColourUnderTheDot) {
    // Indexed by tag - 1, as tags count from 1. Rings with fewer segments use only the first
    // entries.
    const Colour table[] = {{42, 181, 194}, {255, 0, 128},  {140, 19, 251},
                            {246, 223, 14}, {86, 249, 114}, {238, 124, 23}};
    for (int d = 1; d <= 3; ++d) {
        auto p = load("ColorCircle_" + std::to_string(d) + ".png");
        const int n = d == 1 ? 3 : d == 2 ? 4 : 6;
        // The ring is tried at each multiple of 8 degrees, with both ends of the turn included.
        for (int r = 0; r <= 360; r += 8) {
            // Skip rotations that put the dot on a seam between two segments.
            double rem = std::fmod(r, 360.0 / n);
            // Seams come at multiples of 360 / n, and rotations within 5 degrees of one are left
            // out because the pixel there may blend two colours. With six segments, r 56 and r 64
            // are skipped and r 72 is checked.
            if (rem < 5 || rem > 360.0 / n - 5) {
                continue;
            }
            int tag = dodoroTag(d, r);
            // Turned clockwise by r, the picture's angle 180 - r lies straight below the centre.
            for (double radius : {180.0, 195.0}) {
                // For difficulty 1 and r 128 the tag is 127 / 120 + 1 = 2, so the picture's pixel
                // at 180 - 128 = 52 degrees must have the second colour. Two radii are tried, so
                // the band has to be that colour across some depth.
                EXPECT_TRUE(near(onCircle(p, 180.0 - r, radius), table[tag - 1]))
                    << "ColorCircle_" << d << " r " << r << " tag " << tag << " radius " << radius;
            }
        }
    }
}

struct Segment {
    // Counts from 1 into the colours of the same variant, hence the - 1 where it is used.
    int colour;
    // The end is always larger than the start, so a segment that crosses the top runs past 360:
    // 300 to 420 covers 300 to 360 and then 0 to 60.
    double from, to; // compass degrees, clockwise
};

// Doruz Eriri: the segments between the boundary markers, as the game's tables give them.
struct Variant {
    // Here y grows upwards, unlike the rows of a picture. markerAngle turns these points into the
    // same compass degrees that the segments use.
    std::vector<std::pair<double, double>> markers; // layer coordinates
    std::vector<Colour> colours;
    std::vector<Segment> segments;
};

const std::map<int, Variant>& variants() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // for the tests that loop over it. Segment limits must agree with the marker angles, which the
    // ring test checks through the colours on both sides of each marker.
    static const std::map<int, Variant> v = {
        {1,
         {{{172, 632}, {383, 268}, {595, 636}},
          {{255, 45, 94}, {201, 16, 145}, {0, 220, 32}},
          {{1, 180, 300}, {2, 300, 420}, {3, 60, 180}}}},
        {2,
         {{{241, 707}, {153, 439}, {388, 266}, {610, 431}, {530, 703}},
          {{157, 57, 38}, {255, 45, 94}, {0, 220, 32}, {201, 16, 145}, {42, 0, 151}},
          {{1, 252, 324}, {2, 179, 252}, {3, 110, 179}, {4, 37, 110}, {5, 324, 397}}}},
        {3,
         {{{211, 684}, {212, 343}, {557, 339}, {561, 680}},
          {{255, 45, 94}, {0, 220, 32}, {201, 16, 145}, {42, 0, 151}},
          {{1, 225, 315}, {2, 135, 225}, {3, 45, 135}, {4, 315, 405}}}},
    };
    return v;
}

// The centre is the middle of the 768 by 1024 design area. The radius is the distance of the
// needle's tip from it; the needle test holds the picture to 240 to 246.
constexpr double kCentreX = 384, kCentreY = 512, kTipRadius = 243;

double markerAngle(std::pair<double, double> m) {
    // The arguments of atan2 are x first and then y, which gives an angle clockwise from up.
    // Adding 360 before fmod moves negative results into 0 to 360: marker (172, 632) lies at
    // (-212, 120) from the centre, about -60.5, and becomes 299.5, next to the seam at 300.
    return std::fmod(std::atan2(m.first - kCentreX, m.second - kCentreY) * 180.0 / kPi + 360.0, 360.0);
}

TEST(ContentArt, DoruzEririRingsFollowTheMarkerSegments) {
    for (const auto& [variant, v] : variants()) {
        auto p = load("circle_" + std::to_string(variant) + ".png");
        for (const auto& s : v.segments) {
            double width = s.to - s.from;
            // Samples near both ends and in the middle show that the colour fills its segment. The
            // 10 percent margin keeps them off the seams.
            for (double f : {0.1, 0.5, 0.9}) {
                double a = s.from + f * width;
                // The tip's own radius and 12 units to each side of it, so the ring is solid where
                // the tip passes over it.
                for (double radius : {kTipRadius - 12, kTipRadius, kTipRadius + 12}) {
                    EXPECT_TRUE(near(onCircle(p, a, radius), v.colours[s.colour - 1]))
                        << "circle_" << variant << " colour " << s.colour << " at " << a << " r " << radius;
                }
            }
        }
        // Every marker lies on the tip's circle and on a seam: the colours differ on its two sides.
        for (auto m : v.markers) {
            double dist = std::hypot(m.first - kCentreX, m.second - kCentreY);
            EXPECT_GE(dist, 240.0);
            EXPECT_LE(dist, 246.5);
            double a = markerAngle(m);
            // Five degrees is enough to clear the blended edge of the seam and the small gap
            // between a marker's real angle and the rounded segment limit, such as 299.5 against
            // 300.
            Rgba before = onCircle(p, a - 5, kTipRadius);
            Rgba after = onCircle(p, a + 5, kTipRadius);
            // The difference is summed over the three channels. For the seam at 300 in variant 1,
            // the table's colours differ by 54 + 29 + 51 = 134, well over the limit of 60.
            EXPECT_GT(std::abs(before.r - after.r) + std::abs(before.g - after.g) +
                          std::abs(before.b - after.b),
                      60)
                << "circle_" << variant << " marker at " << a;
        }
    }
}

TEST(ContentArt, NeedleTipIsOnTheRingAndVisibleUpToIt) {
    auto needle = load("Line_Big.png");
    // Fatal, because the scan further down reads column 46 and the other checks would mean nothing
    // on an empty picture.
    ASSERT_GT(needle.width, 0);
    // The tip marker sits at (46, 475) of the needle, whose centre is at the ring's centre.
    double cx = needle.width / 2.0, cy = needle.height / 2.0;
    // With the centre column near 46 this is almost 475 minus half the height, so the limits below
    // also hold the picture's height to roughly 458 to 470.
    double tip = std::hypot(46 - cx, 475 - cy);
    EXPECT_GE(tip, 240.0);
    EXPECT_LE(tip, 246.0);
    EXPECT_NEAR(cx, 46.0, 0.5) << "the tip is straight above the centre at rotation 0";
    // The drawn needle reaches (nearly) to the tip: opaque pixels in the centre column close to the top.
    int top = needle.height;
    // Rows count from the top, so the first row found is the needle's highest visible point in its
    // centre column. If none is found, top stays at the full height, the visible length comes out
    // as 0 and the last check fails.
    for (int y = 0; y < needle.height; ++y) {
        if (needle.at(46, y).a > 128) {
            top = y;
            break;
        }
    }
    EXPECT_LE(needle.height - top, 475) << "needle shorter than the tip's distance";
    // The subtraction turns the row into a height above the bottom edge, the way the 475 is
    // measured. In a picture 464 high with its first solid row at 4, the needle reaches 460, which
    // is 15 short of 475 and allowed.
    EXPECT_LE(475 - (needle.height - top), 24) << "visible tip too far from the hit point";
}

TEST(ContentArt, TipHitBoxCatchesEveryMarkerOnlyWhenTheTipPasses) {
    auto box = load("CloseNormal.png");
    ASSERT_GT(box.width, 0);
    // The tip's box is as large as this picture, so a new size for the picture changes when a
    // marker is caught.
    double halfW = box.width / 2.0, halfH = box.height / 2.0;
    for (const auto& [variant, v] : variants()) {
        for (auto m : v.markers) {
            double ma = markerAngle(m);
            // Degrees turned per frame. At 4.5 the tip moves about 19 units along the circle in
            // one frame, so a box that is too small could be jumped over between two frames.
            for (double speed : {1.0, 2.0, 3.1, 4.5}) {
                for (int direction : {1, -1}) {
                    // Eight starting points, an eighth of a step apart, shift where the frames
                    // fall around the marker. A box that catches it only for lucky frame positions
                    // fails in one of them.
                    for (int phase = 0; phase < 8; ++phase) {
                        // One sweep past the marker, one step per frame as the game turns the needle.
                        bool hit = false;
                        // The sweep runs from 40 degrees before the marker to 40 degrees past it.
                        // The direction multiplies the start, the phase and the step, and the
                        // loop's condition flips with it, since a falls when the needle turns
                        // backwards.
                        for (double a = ma - 40 * direction + phase * speed / 8 * direction;
                             direction > 0 ? a < ma + 40 : a > ma - 40; a += speed * direction) {
                            double r = a * kPi / 180.0;
                            // The same convention as markerAngle. The cosine is added here because
                            // layer coordinates grow upwards, whereas onCircle subtracts it for
                            // picture rows.
                            double tx = kCentreX + kTipRadius * std::sin(r),
                                   ty = kCentreY + kTipRadius * std::cos(r);
                            // The box stays upright and is centred on the tip, it does not turn
                            // with the needle. The marker counts as a single point.
                            bool inside = std::abs(tx - m.first) <= halfW && std::abs(ty - m.second) <= halfH;
                            if (inside) {
                                hit = true;
                                // A hit may come at most 8 degrees from the marker on either side,
                                // about 34 units along the circle. This limits the box from above,
                                // as the check after the sweep limits it from below.
                                EXPECT_LE(std::abs(a - ma), 8.0) << "detected too early, variant " << variant;
                            }
                        }
                        EXPECT_TRUE(hit) << "variant " << variant << " marker " << ma << " speed " << speed;
                    }
                }
            }
        }
    }
}

TEST(ContentArt, TintedPicturesAreWhiteAndGrey) {
    // For each picture, a pixel known to lie on its solid body. It must move along if the drawing
    // changes shape.
    const std::map<std::string, std::pair<int, int>> whitePoint = {{"PlayareaDots.png", {25, 26}},
                                                                   {"PlayareaDots1.png", {22, 23}},
                                                                   {"Line_Big.png", {46, 140}},
                                                                   {"LevelRedirect.png", {260, 75}}};
    for (const auto& [name, xy] : whitePoint) {
        auto p = load(name);
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                Rgba c = p.at(x, y);
                // Pixels that are nearly transparent are left out, as their colour hardly shows.
                if (c.a > 16) {
                    // The sum also keeps red and blue within 8 of each other. The assertion is
                    // fatal, so one coloured picture gives one message instead of one for each of
                    // its pixels.
                    ASSERT_LE(std::abs(c.r - c.g) + std::abs(c.g - c.b), 8)
                        << name << " has colour at " << x << "," << y;
                }
            }
        }
        Rgba c = p.at(xy.first, xy.second);
        EXPECT_GE(std::min({c.r, c.g, c.b}), 245) << name << ": its body is white, so a tint shows exactly";
        EXPECT_EQ(c.a, 255) << name;
    }
}

TEST(ContentArt, EraserStampIsASoftRoundBrush) {
    auto p = load("fire.png");
    // The sampling below uses half the width for both axes, so it finds the middle row only if the
    // picture is square.
    ASSERT_EQ(p.width, p.height);
    EXPECT_GE(p.width, 36);
    EXPECT_LE(p.width, 64);
    double c = p.width / 2.0;
    // Maps 0 to the centre and 1 to the right edge along the middle row. With a width of 48, 0.75
    // reads column 42 and 0.97 reads column 47, the last one, so the fraction has to stay below 1.
    auto alphaAt = [&](double frac) { return p.at(static_cast<int>(c + frac * c), static_cast<int>(c)).a; };
    EXPECT_EQ(alphaAt(0.0), 255) << "opaque core";
    EXPECT_EQ(alphaAt(0.3), 255) << "opaque core";
    EXPECT_GT(alphaAt(0.75), 10) << "soft edge";
    EXPECT_LT(alphaAt(0.75), 220) << "soft edge";
    // The brush must go on fading outwards, so that overlapping stamps leave no hard rim.
    EXPECT_LT(alphaAt(0.97), alphaAt(0.75));
    EXPECT_EQ(p.at(0, 0).a, 0) << "round";
}

TEST(ContentArt, PuzzleDotIsARoundDotEasyToSee) {
    // Its largest size is set by the puzzle's levels (the stroke rules test plays them all with it).
    auto p = load("main_Dot.png");
    EXPECT_EQ(p.width, p.height);
    EXPECT_GE(p.width, 28);
    EXPECT_EQ(p.at(0, 0).a, 0) << "round";
    EXPECT_EQ(p.at(p.width / 2, p.height / 2).a, 255) << "solid middle";
}

TEST(ContentArt, PostersLeaveRoomForTheirCloseButton) {
    auto close = load("close.png");
    for (const char* n : {"Tarnwick.png", "Olvessa.png"}) {
        auto p = load(n);
        EXPECT_GE(p.width, 600) << n;
        EXPECT_LE(p.width, 768) << n;
        EXPECT_GE(p.height, 860) << n;
        EXPECT_LE(p.height, 1100) << n;
        // The close button is centred at (607, 853) of the poster, origin bottom-left.
        EXPECT_LE(607 + close.width / 2, p.width) << n;
        // This bound and the one for the width are tighter than the general size limits above: a
        // button of 60 by 60 would need a poster of at least 637 by 883.
        EXPECT_LE(853 + close.height / 2, p.height) << n;
    }
}

TEST(ContentArt, LoadingPiecesFitSixtyFiveUnitsApartAtScaleZeroPointSeven) {
    for (int k = 1; k <= 8; ++k) {
        auto p = load("quarn_loading_bg" + std::to_string(k) + ".png");
        // In whole pixels the widest piece that passes is 92, as 92 * 0.7 = 64.4 and 93 * 0.7 =
        // 65.1. A wider one would run into its neighbour.
        EXPECT_LE(p.width * 0.7, 65.0) << k;
    }
}

// The parts of one family share one frame, so that placed at the same point they line up.
TEST(ContentArt, LayeredFamiliesShareTheirFrames) {
    // The first name sets the size that the others are compared with, so the list must not be
    // empty.
    auto sameSize = [](const std::vector<std::string>& names) {
        auto first = load(names.front());
        for (const auto& n : names) {
            auto p = load(n);
            EXPECT_EQ(p.width, first.width) << n << " vs " << names.front();
            EXPECT_EQ(p.height, first.height) << n << " vs " << names.front();
        }
    };
    sameSize({"Ch_white-part.png", "Ch_eyeball.png", "Ch_body.png", "Ch_eyebrow.png", "Ch_eyelash.png",
              "Ch_eyeblink.png"});
    std::vector<std::string> beards = {"full-beard.png", "Img_half-beard.png", "Img_trim.png",
                                       "Img_light-beard.png"};
    // Each of the seven beards adds its plain picture and seven coloured ones. With the four
    // stages before them, 60 pictures must share one frame.
    for (int b = 1; b <= 7; ++b) {
        beards.push_back("Img_beard_used_" + std::to_string(b) + ".png");
        for (int c = 1; c <= 7; ++c) {
            beards.push_back("Img_color_beard_" + std::to_string(b) + "_" + std::to_string(c) + ".png");
        }
    }
    sameSize(beards);
    sameSize({"IMG_SCICIER_OPEN.png", "IMG_SICIER_close.png"});
    sameSize({"Twezzer_fram_1.png", "Twezzer_fram_2.png"});
    sameSize({"main_ch 1.png", "main_ch-2.png"});
    for (const char* family :
         {"Img_cap_used_", "Img_goggles_used_", "Img_Beard_thumb_", "Img_Cap_thumb_", "Img_Goggles_thumb_"}) {
        std::vector<std::string> names;
        for (int k = 1; k <= 7; ++k) {
            names.push_back(family + std::to_string(k) + ".png");
        }
        // Called once per family: the seven pictures of a family must match each other, but
        // different families may differ in size.
        sameSize(names);
    }
}

TEST(ContentArt, ColouredBeardsMatchThePlainBeardsOutline) {
    for (int b = 1; b <= 7; ++b) {
        auto plain = load("Img_beard_used_" + std::to_string(b) + ".png");
        for (int c = 1; c <= 7; ++c) {
            auto coloured = load("Img_color_beard_" + std::to_string(b) + "_" + std::to_string(c) + ".png");
            // Fatal, because the loop below walks both buffers with one index. Equal byte counts
            // alone do not prove equal width and height; the test of the layered families checks
            // those.
            ASSERT_EQ(coloured.pixels.size(), plain.pixels.size());
            int worst = 0;
            // Pixels are stored as four bytes with alpha last, so starting at 3 and stepping by 4
            // reads alpha only. The colours are meant to differ, the outline is not.
            for (std::size_t i = 3; i < plain.pixels.size(); i += 4) {
                worst = std::max(worst, std::abs(plain.pixels[i] - coloured.pixels[i]));
            }
            EXPECT_LE(worst, 2) << "beard " << b << " colour " << c;
        }
    }
}

// Placed as the salon scenes place them (centre at the given point), these pictures cover the point.
bool coversPoint(const Picture& p, double centreX, double centreY, double x, double y, int minAlpha) {
    // Subtracting the picture's lower left corner turns a layer point into picture coordinates
    // counted from the bottom. A 300 by 400 picture centred at (419, 451) has its corner at (269,
    // 251), so point (291, 526) reads (22, 275).
    return p.atFromBottom(x - (centreX - p.width / 2.0), y - (centreY - p.height / 2.0)).a >= minAlpha;
}

TEST(ContentArt, FaceAndBeardSitUnderTheGroomingPoints) {
    auto body = load("Ch_body.png");
    auto beard = load("full-beard.png");
    const std::pair<double, double> probes[] = {{291, 526}, {284, 489}, {287, 468}, {304, 428}, {351, 406},
                                                {372, 399}, {412, 391}, {460, 392}, {481, 406}, {503, 433},
                                                {533, 465}, {544, 494}, {547, 527}, {544, 569}, {470, 490},
                                                {418, 489}, {372, 485}};
    // The same points are tried on both pictures, because the beard must lie over the face at each
    // of them. The beard's lower limit of 200 allows for slightly see-through hair.
    for (auto [x, y] : probes) {
        EXPECT_TRUE(coversPoint(body, 419, 451, x, y, 250)) << "face at probe " << x << "," << y;
        EXPECT_TRUE(coversPoint(beard, 414, 449, x, y, 200)) << "full beard at probe " << x << "," << y;
    }
    // Razor marks, stray hairs and band-aids all land on the face.
    const std::pair<double, double> spots[] = {{326, 494}, {514, 507}, {341, 451}, {504, 454},
                                               {341, 459}, {510, 468}, {376, 402}, {449, 404},
                                               {324, 498}, {516, 504}, {327, 450}, {491, 461}};
    for (auto [x, y] : spots) {
        EXPECT_TRUE(coversPoint(body, 419, 451, x, y, 250)) << "face at " << x << "," << y;
    }
}

TEST(ContentArt, CapsSitOnTheHeadAndGogglesOnTheEyes) {
    auto body = load("Ch_body.png");
    auto whites = load("Ch_white-part.png");
    // The top of the head, in layer coordinates.
    double headTop = 0;
    // The break leaves only the inner loop. The test of headTop in the outer condition ends the
    // scan at the first row with a solid pixel.
    for (int y = 0; y < body.height && headTop == 0; ++y) {
        for (int x = 0; x < body.width; ++x) {
            if (body.at(x, y).a > 200) {
                // Turns a row into a layer height, with the body centred at y 451. If the body
                // were 600 high, row 20 would lie at 451 + 300 - 20 = 731.
                headTop = 451 + body.height / 2.0 - y;
                break;
            }
        }
    }
    // The eyes: the middle of the whites on each side of the face.
    std::array<double, 2> sx{}, sy{}, count{};
    for (int y = 0; y < whites.height; ++y) {
        for (int x = 0; x < whites.width; ++x) {
            if (whites.at(x, y).a > 200) {
                // The picture's middle column separates the eyes: side 0 is on the left, side 1 on
                // the right. The sums divided by the count later give the average position of each
                // eye.
                int side = x < whites.width / 2 ? 0 : 1;
                sx[side] += 419 - whites.width / 2.0 + x;
                sy[side] += 451 + whites.height / 2.0 - y;
                count[side] += 1;
            }
        }
    }
    // Both eyes must have been found, since the counts are divisors further down.
    ASSERT_GT(count[0], 0);
    ASSERT_GT(count[1], 0);
    for (int k = 1; k <= 7; ++k) {
        auto cap = load("Img_cap_used_" + std::to_string(k) + ".png");
        // Starts far above any real position, so a cap without a solid pixel fails the check
        // against the head's top.
        double lowest = 1e9;
        for (int y = 0; y < cap.height; ++y) {
            for (int x = 0; x < cap.width; ++x) {
                if (cap.at(x, y).a > 200) {
                    lowest = std::min(lowest, 780 + cap.height / 2.0 - y);
                }
            }
        }
        EXPECT_LT(lowest, headTop) << "cap " << k << " floats above the head";
        // The cap's lowest solid pixel has to lie between the head's top and 260 units below it,
        // so the cap overlaps the head without covering the face.
        EXPECT_GT(lowest, headTop - 260) << "cap " << k << " sits too low";
        auto goggles = load("Img_goggles_used_" + std::to_string(k) + ".png");
        for (int side = 0; side < 2; ++side) {
            double ex = sx[side] / count[side], ey = sy[side] / count[side];
            // An eye counts as covered at its centre or 20 units above it, which leaves room for
            // differently shaped goggles. The low alpha limit of 60 accepts see-through lenses.
            EXPECT_TRUE(coversPoint(goggles, 417, 600, ex, ey, 60) ||
                        coversPoint(goggles, 417, 600, ex, ey + 20, 60))
                << "goggles " << k << " miss eye " << side;
        }
    }
}

TEST(ContentArt, HintsHangFromTheirTopEdge) {
    for (int k = 1; k <= 9; ++k) {
        auto p = load("Img_Hint_" + std::to_string(k) + ".png");
        bool hook = false;
        for (int y = 0; y < 6; ++y) {
            // Looks at 25 columns around the middle in the top six rows, where one solid pixel is
            // enough. The picture must be at least 25 pixels wide for these columns to lie inside
            // it.
            for (int x = p.width / 2 - 12; x <= p.width / 2 + 12; ++x) {
                hook = hook || p.at(x, y).a > 200;
            }
        }
        EXPECT_TRUE(hook) << "hint " << k << " has nothing at its top centre to hang from";
    }
}

// Buttons of one screen must not overlap at the places the screens put them (layer coordinates).
struct Placed {
    std::string name;
    // The position is the picture's centre. A negative scale mirrors the picture, as for the
    // puzzle's undo button.
    double x, y, sx = 1, sy = 1;
};

struct Box {
    double x0, y0, x1, y1;
};

Box boxOf(const Placed& b) {
    auto p = load(b.name);
    // The absolute value keeps x0 below x1 for mirrored pictures; with swapped edges the overlap
    // test would give wrong answers. The box is the whole picture, transparent margins included.
    double w = p.width * std::abs(b.sx), h = p.height * std::abs(b.sy);
    return {b.x - w / 2, b.y - h / 2, b.x + w / 2, b.y + h / 2};
}

void expectApart(const std::string& screen, const std::vector<Placed>& buttons) {
    std::vector<Box> boxes;
    for (const auto& b : buttons) {
        boxes.push_back(boxOf(b));
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a button with itself.
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            // Two boxes overlap when, on both axes, each starts before the other ends. Equal edges
            // count as overlapping, so buttons need a real gap between them.
            bool overlap = boxes[i].x0 <= boxes[j].x1 && boxes[j].x0 <= boxes[i].x1 &&
                           boxes[i].y0 <= boxes[j].y1 && boxes[j].y0 <= boxes[i].y1;
            EXPECT_FALSE(overlap) << screen << ": " << buttons[i].name << " at (" << buttons[i].x << ","
                                  << buttons[i].y << ") overlaps " << buttons[j].name << " at ("
                                  << buttons[j].x << "," << buttons[j].y << ")";
        }
    }
}

// The positions and scales are written out here and not read from the screens. When a button moves
// in the game, its entry has to move too, or the test goes on checking the old layout.
TEST(ContentArt, ButtonsOfAScreenDoNotOverlap) {
    expectApart("title", {{"paly_btne.png", 563, 519},
                          {"sound_on.png", 566, 279},
                          {"moreGame_btn.png", 109, 680},
                          {"title.png", 433, 887}});
    expectApart("mode select", {{"MiniGameBtn.png", 639, 1050, 1.5, 1.5},
                                {"NormalMode.png", 348, 684},
                                {"MasterMode.png", 348, 410},
                                {"PlayareaHomeBtn.png", 80, 1070}});
    expectApart("mini-game menu", {{"LevelRedirect.png", 384, 762},
                                   {"LevelRedirect.png", 384, 562},
                                   {"LevelRedirect.png", 384, 362},
                                   {"HomeBtn.png", 90, 1018}});
    expectApart("difficulty menu", {{"UIPlayBtn.png", 157, 766, 0.68, 0.68},
                                    {"UIPlayBtn.png", 257, 526, 0.68, 0.68},
                                    {"UIPlayBtn.png", 357, 286, 0.68, 0.68},
                                    {"HomeBtn.png", 69, 1038},
                                    {"LevelRedirect.png", 384, 974}});
    expectApart("salon hub", {{"priview.png", 70, 447},
                              {"next.png", 703, 447},
                              {"Levle_1.png", 377, 520},
                              {"home.png", 71, 1062},
                              {"MiniGameBtn.png", 699, 1078}});
    expectApart("puzzle play",
                {{"retry.png", 66, 962, 1, 0.8}, {"undo.png", 702, 962, -1, 0.8}, {"Layer-9.png", 384, 870}});
    expectApart(
        "puzzle win",
        {{"retry.png", 184, 312}, {"PlayareaHomeBtn.png", 584, 312}, {"Lable_Complet.png", 384, 712}});
    std::vector<Placed> levels;
    for (int k = 0; k < 9; ++k) {
        // A grid of three by three: k % 3 picks the column and the integer division k / 3 the row,
        // going down. k 5 lands at (575, 544). With centres 200 apart, the button must be narrower
        // and lower than 200.
        levels.push_back({"levelnuber_btn.png", 175.0 + 200 * (k % 3), 744.0 - 200 * (k / 3)});
    }
    levels.push_back({"NextBtn_Lv.png", 700, 220});
    levels.push_back({"Prv_Btn_Lv.png", 80, 220});
    levels.push_back({"PlayareaHomeBtn.png", 80, 950, 1, 0.8});
    levels.push_back({"coollogo.png", 384, 900});
    expectApart("level select", levels);
    expectApart("Didiv Urez", {{"HomeBtn.png", 74, 1042}, {"PausePlayArea.png", 74, 942}});
    expectApart("Dodoro Rudado", {{"HomeBtn.png", 69, 1038}, {"PausePlayArea.png", 69, 938}});
    expectApart("Doruz Eriri", {{"HomeBtn.png", 71, 1041}, {"PausePlayArea.png", 69, 938}});
    expectApart("game-over popup", {{"HomeBtn.png", 240, 235},
                                    {"RetryBtn.png", 526, 235},
                                    {"GameOver.png", 384, 820},
                                    {"YourScore.png", 384, 590},
                                    {"High-Scorelbl.png", 384, 455}});
    expectApart("Doruz Eriri popup", {{"GameOver.png", 364, 823},
                                      {"High-Scorelbl.png", 356, 586},
                                      {"YourScore.png", 356, 429},
                                      {"HomeBtn.png", 245, 216},
                                      {"RetryBtn.png", 533, 220}});
    std::vector<Placed> thumbs;
    const std::pair<double, double> at[] = {{273, 755}, {500, 748}, {273, 571}, {500, 570},
                                            {273, 388}, {500, 385}, {390, 219}};
    // The seven thumbnails match the seven entries of the position table one to one; more
    // thumbnails need more positions.
    for (int k = 0; k < 7; ++k) {
        thumbs.push_back({"Img_Beard_thumb_" + std::to_string(k + 1) + ".png", at[k].first, at[k].second});
    }
    expectApart("dress-up thumbnails", thumbs);
    auto strip = load("pannel.png");
    std::vector<Placed> categories;
    for (int j = 0; j < 4; ++j) {
        // The centres lie at x 120, 300, 480 and 660, so a category picture must be narrower than
        // 180 to stay clear of the next.
        categories.push_back({"Img_thmub_Penael_" + std::to_string(j + 1) + ".png", 120.0 + 180 * j,
                              120 + strip.height / 2.0});
    }
    expectApart("dress-up categories", categories);
    for (const auto& c : categories) {
        Box b = boxOf(c);
        EXPECT_GE(b.x0, 0) << c.name;
        // The strip is taken to start at x 0, so its width is also its right edge.
        EXPECT_LE(b.x1, strip.width) << c.name << " sticks out of the strip";
    }
}

TEST(ContentArt, PuzzlePopupFrameHoldsItsButtons) {
    auto frame = load("Rectangle.png");
    // The board is centred in the design area and stretched 1.25 times in height only. A picture
    // 640 high would span y 112 to 912.
    Box f{384 - frame.width / 2.0, 512 - frame.height * 1.25 / 2, 384 + frame.width / 2.0,
          512 + frame.height * 1.25 / 2};
    for (const Placed& b : std::vector<Placed>{{"retry.png", 184, 312},
                                               {"PlayareaHomeBtn.png", 584, 312},
                                               {"retry.png", 384, 312},
                                               {"Lable_Complet.png", 384, 712},
                                               {"Level_Fail.png", 384, 712}}) {
        Box bb = boxOf(b);
        // Touching the frame's edge is still inside. The win and fail popups are checked in one
        // list, as they share the board.
        EXPECT_TRUE(bb.x0 >= f.x0 && bb.x1 <= f.x1 && bb.y0 >= f.y0 && bb.y1 <= f.y1) << b.name;
    }
    // Under the buttons the board is plain cream: no decoration peeks out beside them. Their boxes, a
    // little inset, in the picture's pixels (top row first, shown stretched 1.25 upwards).
    for (const Placed& b : std::vector<Placed>{
             {"retry.png", 184, 312}, {"PlayareaHomeBtn.png", 584, 312}, {"retry.png", 384, 312}}) {
        Box bb = boxOf(b);
        int dirty = 0;
        // The inset of 6 units leaves the button's own margin out, so decoration may come right up
        // to its edge but not under it.
        for (double y = bb.y0 + 6; y <= bb.y1 - 6; y += 1) {
            for (double x = bb.x0 + 6; x <= bb.x1 - 6; x += 1) {
                // Goes back from layer to picture: x loses the frame's left edge, y is measured
                // down from its top and the stretch is divided out. In a frame 640 high, y 312
                // gives (912 - 312) / 1.25 = row 480.
                Rgba c = frame.at(static_cast<int>(x - f.x0), static_cast<int>((f.y1 - y) / 1.25));
                // Adds 1 for a pixel that is not light cream. Counting first and checking once
                // gives one message per button.
                dirty += c.r > 240 && c.g > 200 && c.b > 160 ? 0 : 1;
            }
        }
        EXPECT_EQ(dirty, 0) << b.name << " at (" << b.x << "," << b.y << ") covers decoration of the board";
    }
}

} // namespace
