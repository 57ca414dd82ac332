// Colour is never the only cue: the built wheels, rings and tinted pieces seen as players with
// protanopia, deuteranopia and tritanopia see them. Every colour of a game must carry a symbol that
// still shows, that is its own colour's symbol, and whose shape differs from every other colour's; the
// colours themselves are kept apart in lightness. The colour difference of every pair is printed.
#include "minigames/colour_symbols.h"
#include "minigames/didiv_urez_rules.h"
#include "minigames/dodoro_rudado_rules.h"
#include "minigames/doruz_eriri_rules.h"

#include "engine/base/ref.h"
#include "engine/core/engine.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {

struct Rgb {
    double r, g, b; // 0..255
};

struct Lab {
    double l, a, b;
};

enum class Vision { Protanopia, Deuteranopia, Tritanopia };
constexpr std::array<Vision, 3> kVisions = {Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};
const char* name(Vision v) {
    return v == Vision::Protanopia ? "protanopia" : v == Vision::Deuteranopia ? "deuteranopia" : "tritanopia";
}

double toLinear(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The full-severity matrices of Machado, Oliveira and Fernandes (2009), on linear RGB; the result is
// taken to CIE Lab (D65) for the CIE76 colour difference.
Lab simulate(Rgb c, Vision v) {
    static constexpr double kMatrices[3][3][3] = {
        {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}},
        {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}},
        {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}},
    };
    const auto& m = kMatrices[static_cast<int>(v)];
    const double in[3] = {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
    double out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    const double x = 0.4124 * out[0] + 0.3576 * out[1] + 0.1805 * out[2];
    const double y = 0.2126 * out[0] + 0.7152 * out[1] + 0.0722 * out[2];
    const double z = 0.0193 * out[0] + 0.1192 * out[1] + 0.9505 * out[2];
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double deltaE(Lab a, Lab b) {
    return std::hypot(a.l - b.l, a.a - b.a, a.b - b.b);
}

Rgb rgb(stage::Color3B c) {
    return {double(c.r), double(c.g), double(c.b)};
}

// A built picture, straight RGBA (the decoder premultiplies; opaque pixels are unchanged by it).
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;

    // Pixel coordinates, top row first; outside reads transparent.
    std::array<double, 4> at(double x, double y) const {
        const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
        if (ix < 0 || iy < 0 || ix >= width || iy >= height)
            return {0, 0, 0, 0};
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(iy) * width + ix) * 4];
        const double a = p[3];
        if (a == 0)
            return {0, 0, 0, 0};
        return {p[0] * 255.0 / a, p[1] * 255.0 / a, p[2] * 255.0 / a, a};
    }
};

Picture load(const std::string& file) {
    std::ifstream in(std::string(QUILLMERE_ASSETS) + "/" + file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    stage::RefPtr<stage::Texture> texture(stage::TextureCache::decodePng(bytes.data(), bytes.size(), file));
    EXPECT_TRUE(texture) << file << " did not decode";
    if (!texture)
        return {};
    return {texture->pixelWidth(), texture->pixelHeight(), texture->pixels()};
}

// A symbol read from a picture: a grid over the disc around it, in units of its half width, true where
// the symbol (its white body or its ink outline) shows against what lies under it.
constexpr int kGrid = 36;
constexpr double kReach = 1.15; // half widths from the centre
using Mask = std::array<bool, kGrid * kGrid>;

template <class Sample> Mask readMask(Sample sample) {
    Mask m{};
    for (int j = 0; j < kGrid; ++j) {
        for (int i = 0; i < kGrid; ++i) {
            const double s = (i + 0.5) / kGrid * 2 * kReach - kReach,
                         t = (j + 0.5) / kGrid * 2 * kReach - kReach;
            m[static_cast<std::size_t>(j * kGrid + i)] = s * s + t * t <= kReach * kReach && sample(s, t);
        }
    }
    return m;
}

double overlap(const Mask& a, const Mask& b) {
    int both = 0, either = 0;
    for (std::size_t k = 0; k < a.size(); ++k) {
        both += a[k] && b[k] ? 1 : 0;
        either += a[k] || b[k] ? 1 : 0;
    }
    return either == 0 ? 1.0 : double(both) / either;
}

double filled(const Mask& m) {
    return double(std::count(m.begin(), m.end(), true)) / static_cast<double>(m.size());
}

// The shipped symbol pictures, by their opaque part: the shapes the read ones are told apart by.
const std::array<Mask, kColourSymbolCount>& referenceMasks() {
    static const std::array<Mask, kColourSymbolCount> masks = [] {
        std::array<Mask, kColourSymbolCount> out{};
        for (int k = 1; k <= kColourSymbolCount; ++k) {
            const Picture p = load(colourSymbolPicture(k));
            // The pictures hold a symbol of half width 13 with a margin for the outline.
            const double half = 13.0, cx = p.width / 2.0, cy = p.height / 2.0;
            out[static_cast<std::size_t>(k - 1)] =
                readMask([&](double s, double t) { return p.at(cx + s * half, cy + t * half)[3] > 128; });
        }
        return out;
    }();
    return masks;
}

// The symbol a read mask shows: the reference it overlaps most.
int recognise(const Mask& m) {
    int best = 0;
    double bestOverlap = -1;
    for (int k = 1; k <= kColourSymbolCount; ++k) {
        const double o = overlap(m, referenceMasks()[static_cast<std::size_t>(k - 1)]);
        if (o > bestOverlap) {
            bestOverlap = o;
            best = k;
        }
    }
    return best;
}

using Pixel = std::array<double, 4>; // straight r, g, b, a

// One colour where it appears in a picture: its tint, its symbol, and how to read the pixels there.
struct Piece {
    std::string where;
    stage::Color3B colour;
    int symbol;
    // The colour at (s, t) half widths from the symbol's centre, in the symbol's upright frame, and
    // what lies there under the symbol.
    std::function<Pixel(double, double)> pixel;
    std::function<Pixel(double, double)> under;
};

Mask symbolSeenWith(const Piece& piece, Vision v) {
    return readMask([&](double s, double t) {
        const Pixel p = piece.pixel(s, t), u = piece.under(s, t);
        return p[3] > 128 && deltaE(simulate({p[0], p[1], p[2]}, v), simulate({u[0], u[1], u[2]}, v)) > 15.0;
    });
}

constexpr double kPi = std::numbers::pi;

// A symbol drawn into a wheel or ring: centred `radius` from the picture's centre at compass angle
// `angle` (0 up, clockwise), turned by that angle to face outwards, `half` wide.
Piece inRing(std::string where, const Picture& pic, stage::Color3B colour, int symbol, double angle,
             double radius, double half) {
    const double a = angle * kPi / 180.0;
    const double cx = pic.width / 2.0 + radius * std::sin(a), cy = pic.height / 2.0 - radius * std::cos(a);
    auto pixel = [&pic, cx, cy, a, half](double s, double t) {
        const double u = s * half, v = t * half;
        return pic.at(cx + u * std::cos(a) - v * std::sin(a), cy + u * std::sin(a) + v * std::cos(a));
    };
    auto fill = [colour](double, double) {
        return Pixel{double(colour.r), double(colour.g), double(colour.b), 255};
    };
    return {std::move(where), colour, symbol, pixel, fill};
}

// A tinted picture with the symbol laid on its middle as the game lays it: the tint multiplies the
// picture, the symbol is drawn over it untinted.
Piece tinted(std::string where, const Picture& body, const Picture& mark, stage::Color3B colour, int symbol) {
    // The symbol pictures are shown at their own size: half width 13.
    auto under = [&body, colour](double s, double t) {
        Pixel b = body.at(body.width / 2.0 + s * 13.0, body.height / 2.0 + t * 13.0);
        b[0] *= colour.r / 255.0;
        b[1] *= colour.g / 255.0;
        b[2] *= colour.b / 255.0;
        return b;
    };
    auto pixel = [under, &mark](double s, double t) {
        const Pixel b = under(s, t);
        const Pixel m = mark.at(mark.width / 2.0 + s * 13.0, mark.height / 2.0 + t * 13.0);
        const double k = m[3] / 255.0;
        return Pixel{b[0] * (1 - k) + m[0] * k, b[1] * (1 - k) + m[1] * k, b[2] * (1 - k) + m[2] * k,
                     std::max(b[3], m[3])};
    };
    return {std::move(where), colour, symbol, pixel, under};
}

// Every piece of one game: each shows its own symbol under each deficiency, and any two colours differ
// in shape.
void checkGame(const char* game, const std::vector<Piece>& pieces) {
    for (const Piece& p : pieces) {
        for (Vision v : kVisions) {
            const Mask m = symbolSeenWith(p, v);
            EXPECT_GT(filled(m), 0.12)
                << game << ", " << p.where << ": the symbol fades away with " << name(v);
            EXPECT_EQ(recognise(m), p.symbol) << game << ", " << p.where << " with " << name(v);
        }
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            const Piece &a = pieces[i], &b = pieces[j];
            if (a.colour == b.colour) {
                EXPECT_EQ(a.symbol, b.symbol)
                    << game << ": one colour, two symbols: " << a.where << ", " << b.where;
                continue;
            }
            EXPECT_NE(a.symbol, b.symbol) << game << ": " << a.where << " and " << b.where;
            // Each is clearly nearer its own shape than the other's.
            for (Vision v : kVisions) {
                for (const auto& [one, two] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
                    const Mask m = symbolSeenWith(*one, v);
                    const double own =
                        overlap(m, referenceMasks()[static_cast<std::size_t>(one->symbol - 1)]);
                    const double other =
                        overlap(m, referenceMasks()[static_cast<std::size_t>(two->symbol - 1)]);
                    EXPECT_GT(own - other, 0.1)
                        << game << ": " << one->where << " looks like " << two->where << " with " << name(v);
                }
            }
        }
    }
}

void checkPalette(const char* game, const std::vector<stage::Color3B>& colours) {
    constexpr double kApart = 20.0;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        for (std::size_t j = i + 1; j < colours.size(); ++j) {
            std::string line =
                std::string(game) + " colours " + std::to_string(i + 1) + "-" + std::to_string(j + 1);
            for (Vision v : kVisions) {
                const double d = deltaE(simulate(rgb(colours[i]), v), simulate(rgb(colours[j]), v));
                char figure[48];
                std::snprintf(figure, sizeof figure, "  %s %.1f", name(v), d);
                line += figure;
                EXPECT_GE(d, kApart) << game << " colours " << i + 1 << " and " << j + 1 << " with "
                                     << name(v);
            }
            std::printf("%s\n", line.c_str());
        }
    }
}

class ColourVision : public ::testing::Test {
protected:
    stage::Engine engine;
};

TEST_F(ColourVision, DidivUrezWheelsAndBallsShowEachColoursOwnShape) {
    const Picture ball = load("PlayareaDots.png");
    std::vector<Picture> symbols;
    for (int k = 1; k <= kColourSymbolCount; ++k)
        symbols.push_back(load(colourSymbolPicture(k)));
    std::vector<Picture> wheels;
    for (int level = 1; level <= 3; ++level)
        wheels.push_back(load("MainObj_" + std::to_string(level) + ".png"));
    std::vector<Piece> pieces;
    std::vector<stage::Color3B> palette;
    for (int level = 1; level <= 3; ++level) {
        const int n = wheelColourCount(level);
        for (int k = 1; k <= n; ++k) {
            // Colour k is centred at -(k - 1) * 360 / n, its symbol 71.5 out, 11 wide.
            pieces.push_back(inRing("wheel " + std::to_string(level) + " colour " + std::to_string(k),
                                    wheels[static_cast<std::size_t>(level - 1)], ballColour(k),
                                    didivUrezSymbol(k), -(k - 1) * 360.0 / n, 71.5, 11.0));
        }
    }
    for (int k = 1; k <= 6; ++k) {
        palette.push_back(ballColour(k));
        pieces.push_back(tinted("ball colour " + std::to_string(k), ball,
                                symbols[static_cast<std::size_t>(didivUrezSymbol(k) - 1)], ballColour(k),
                                didivUrezSymbol(k)));
    }
    checkGame("Didiv Urez", pieces);
    checkPalette("Didiv Urez", palette);
}

TEST_F(ColourVision, DodoroRudadoRingsAndDotsShowEachColoursOwnShape) {
    const Picture dot = load("PlayareaDots1.png");
    std::vector<Picture> symbols, rings;
    for (int k = 1; k <= kColourSymbolCount; ++k)
        symbols.push_back(load(colourSymbolPicture(k)));
    for (int d = 1; d <= 3; ++d)
        rings.push_back(load("ColorCircle_" + std::to_string(d) + ".png"));
    std::vector<Piece> pieces;
    std::vector<stage::Color3B> palette;
    for (int d = 1; d <= 3; ++d) {
        const int n = ringColourCount(d);
        for (int k = 1; k <= n; ++k) {
            // Colour k spans 180 - k * 360 / n to 180 - (k - 1) * 360 / n; its symbol 217 out, 15 wide.
            pieces.push_back(inRing("ring " + std::to_string(d) + " colour " + std::to_string(k),
                                    rings[static_cast<std::size_t>(d - 1)], ringColour(k),
                                    dodoroRudadoSymbol(k), 180.0 - (k - 0.5) * 360.0 / n, 217.0, 15.0));
        }
    }
    for (int k = 1; k <= kMaxRingColours; ++k) {
        palette.push_back(ringColour(k));
        pieces.push_back(tinted("dot colour " + std::to_string(k), dot,
                                symbols[static_cast<std::size_t>(dodoroRudadoSymbol(k) - 1)], ringColour(k),
                                dodoroRudadoSymbol(k)));
    }
    checkGame("Dodoro Rudado", pieces);
    checkPalette("Dodoro Rudado", palette);
}

double compass(stage::Vec2 p) {
    return std::fmod(std::atan2(p.x - 384.0, p.y - 512.0) * 180.0 / kPi + 360.0, 360.0);
}

TEST_F(ColourVision, DoruzEririRingsAndNeedleShowEachColoursOwnShape) {
    const Picture needle = load("Line_Big.png");
    std::vector<Picture> symbols, rings;
    for (int k = 1; k <= kColourSymbolCount; ++k)
        symbols.push_back(load(colourSymbolPicture(k)));
    for (int v = 1; v <= 3; ++v)
        rings.push_back(load("circle_" + std::to_string(v) + ".png"));
    std::vector<Piece> pieces;
    std::vector<stage::Color3B> palette;
    for (int v = 1; v <= 3; ++v) {
        const RingVariant& ring = ringVariant(v);
        for (int c = 1; c <= ring.segments; ++c) {
            const auto& bounds = ring.bounds[static_cast<std::size_t>(c)];
            // The segment runs clockwise from the second marker to the first; its symbol sits in the
            // middle, 195 out, 19 wide.
            const double from = compass(ring.markers[static_cast<std::size_t>(bounds[0] - 1)]);
            const double to = compass(ring.markers[static_cast<std::size_t>(bounds[1] - 1)]);
            double sweep = std::fmod(to - from + 360.0, 360.0);
            double start = from;
            if (sweep > 180.0) {
                sweep = 360.0 - sweep;
                start = to;
            }
            const stage::Color3B colour = ring.colours[static_cast<std::size_t>(c)];
            pieces.push_back(inRing("ring " + std::to_string(v) + " colour " + std::to_string(c),
                                    rings[static_cast<std::size_t>(v - 1)], colour, doruzEririSymbol(v, c),
                                    start + sweep / 2.0, 195.0, 19.0));
            if (std::find(palette.begin(), palette.end(), colour) == palette.end()) {
                palette.push_back(colour);
                pieces.push_back(
                    tinted("needle colour " + std::to_string(c) + " of ring " + std::to_string(v), needle,
                           symbols[static_cast<std::size_t>(doruzEririSymbol(v, c) - 1)], colour,
                           doruzEririSymbol(v, c)));
            }
        }
    }
    checkGame("Doruz Eriri", pieces);
    checkPalette("Doruz Eriri", palette);
}

} // namespace
