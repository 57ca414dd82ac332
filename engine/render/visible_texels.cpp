#include "engine/render/visible_texels.h"

#include <algorithm>
#include <cstddef>

namespace stage {

namespace {

bool rowHasAlpha(const std::uint8_t* row, int width) {
    for (int x = 0; x < width; ++x)
        if (row[x * 4 + 3] != 0)
            return true;
    return false;
}

} // namespace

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

} // namespace stage
