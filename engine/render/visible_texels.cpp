#include "engine/render/visible_texels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace stage {

namespace {

bool rowHasAlpha(const std::uint8_t* row, int width) {
    for (int x = 0; x < width; ++x)
        if (row[x * 4 + 3] != 0)
            return true;
    return false;
}

} // namespace

std::optional<Color4B> everyTexelAlike(const std::uint8_t* rgba, std::size_t bytes) {
    if (rgba == nullptr || bytes < 4 || bytes % 4 != 0)
        return std::nullopt;
    for (std::size_t i = 4; i < bytes; i += 4)
        if (std::memcmp(rgba, rgba + i, 4) != 0)
            return std::nullopt;
    return Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
}

TexelRect visibleTexels(const std::uint8_t* rgba, int width, int height) {
    if (rgba == nullptr || width <= 0 || height <= 0)
        return {};
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    int top = 0;
    while (top < height && !rowHasAlpha(rgba + top * stride, width))
        ++top;
    if (top == height)
        return {};
    int bottom = height - 1;
    while (!rowHasAlpha(rgba + bottom * stride, width))
        --bottom;
    // Columns: only the rows between need looking at, and each row only outside what is found so far.
    int left = width, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const std::uint8_t* row = rgba + y * stride;
        for (int x = 0; x < left; ++x)
            if (row[x * 4 + 3] != 0) {
                left = x;
                break;
            }
        for (int x = width - 1; x > right; --x)
            if (row[x * 4 + 3] != 0) {
                right = x;
                break;
            }
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

TexelRect opaqueTexels(const std::uint8_t* rgba, int width, int height, const TexelRect& visible) {
    if (rgba == nullptr || visible.empty() || visible.x < 0 || visible.y < 0 ||
        visible.x + visible.width > width || visible.y + visible.height > height)
        return {};
    auto opaque = [&](int x, int y) {
        return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] == 255;
    };
    int left = visible.x, top = visible.y, right = visible.x + visible.width - 1,
        bottom = visible.y + visible.height - 1;
    // A translucent picture (a dimming layer) is known at its centre without walking its sides.
    if (!opaque((left + right) / 2, (top + bottom) / 2))
        return {};
    const long enough = static_cast<long>(visible.width) * visible.height / 2;
    // Each side steps in while it holds a texel that is not opaque; the side with the most such texels
    // first, so a thin transparent rim costs one step.
    while (left <= right && top <= bottom) {
        int rows[2] = {0, 0}, columns[2] = {0, 0};
        for (int x = left; x <= right; ++x) {
            rows[0] += opaque(x, top) ? 0 : 1;
            rows[1] += opaque(x, bottom) ? 0 : 1;
        }
        for (int y = top; y <= bottom; ++y) {
            columns[0] += opaque(left, y) ? 0 : 1;
            columns[1] += opaque(right, y) ? 0 : 1;
        }
        const int worst = std::max({rows[0], rows[1], columns[0], columns[1]});
        if (worst == 0)
            break;
        // Splitting a picture pays only for a large core.
        if (static_cast<long>(right - left + 1) * (bottom - top + 1) < enough)
            return {};
        if (worst == rows[0])
            ++top;
        else if (worst == rows[1])
            --bottom;
        else if (worst == columns[0])
            ++left;
        else
            --right;
    }
    if (left > right || top > bottom)
        return {};
    const TexelRect core{left, top, right - left + 1, bottom - top + 1};
    if (core.width < 16 || core.height < 16 || static_cast<long>(core.width) * core.height < enough)
        return {};
    return core;
}

bool everyTexelOpaque(const std::uint8_t* rgba, std::size_t bytes) {
    if (bytes == 0)
        return false;
    for (std::size_t i = 3; i < bytes; i += 4)
        if (rgba[i] != 255)
            return false;
    return true;
}

} // namespace stage
