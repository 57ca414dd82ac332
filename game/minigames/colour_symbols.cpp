/*
 * Turns each game's colour numbers into shared symbol numbers, and those into picture names. A
 * number out of range becomes 0, which in turn gives an empty name.
 */
#include "minigames/colour_symbols.h"

#include "minigames/doruz_eriri_rules.h"

#include "engine/base/math.h"

#include <array>
#include <cstddef>

namespace {

int inRange(int colour) {
    return colour >= 1 && colour <= kColourSymbolCount ? colour : 0;
}

// Doruz Eriri's five shades, in the order of their symbols.
constexpr std::array<stage::Color3B, 5> kDoruzShades = {{
    {255, 45, 94},
    {201, 16, 145},
    {0, 220, 32},
    {42, 0, 151},
    {157, 57, 38},
}};

} // namespace

int didivUrezSymbol(int colour) {
    return inRange(colour);
}

int dodoroRudadoSymbol(int colour) {
    return inRange(colour);
}

int doruzEririSymbol(int variant, int colour) {
    if (colour < 1 || colour > kRingMarkers)
        return 0;
    const stage::Color3B shade = ringVariant(variant).colours[static_cast<std::size_t>(colour)];
    // Matched by exact RGB, so these shades must equal the rings' own: colour 1 is symbol 5 on
    // variant 2 (rust) but symbol 1 on variant 1. A smaller ring's unused black slots match
    // nothing and give 0.
    for (std::size_t k = 0; k < kDoruzShades.size(); ++k) {
        if (kDoruzShades[k] == shade)
            return static_cast<int>(k) + 1;
    }
    return 0;
}

std::string colourSymbolPicture(int symbol) {
    if (symbol < 1 || symbol > kColourSymbolCount)
        return {};
    return "ColourSymbol_" + std::to_string(symbol) + ".png";
}
