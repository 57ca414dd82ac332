#pragma once

#include "engine/base/math.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace stage {

// A rectangle of texels, origin at the picture's top-left corner.
struct TexelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool operator==(const TexelRect&) const = default;
    constexpr bool empty() const { return width <= 0 || height <= 0; }
};

// The smallest rectangle holding every texel with any alpha in an RGBA8 picture (top row first);
// empty when the picture is wholly transparent. Pictures are drawn only over this part of them.
TexelRect visibleTexels(const std::uint8_t* rgba, int width, int height);

// A rectangle of fully opaque texels inside `visible`, as large as shrinking it side by side finds
// (a rounded board keeps all but its corners' rows and columns): drawn without blending, it looks the
// same. Empty when there is none worth having.
TexelRect opaqueTexels(const std::uint8_t* rgba, int width, int height, const TexelRect& visible);

// True when the picture has texels and every one of them is fully opaque: it draws without blending.
bool everyTexelOpaque(const std::uint8_t* rgba, std::size_t bytes);

// The one texel of a picture whose texels are all alike (a dimming sheet, a plain panel), as RGBA;
// nothing for an empty picture or one with two different texels. Such a picture draws as its colour,
// with nothing to sample.
std::optional<Color4B> everyTexelAlike(const std::uint8_t* rgba, std::size_t bytes);

} // namespace stage
