#pragma once

#include "engine/render/renderer.h"

namespace stage {

// How a surface maps design units to its pixels: pixel = design * scale + offset, per axis.
struct PixelMapping {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;

    // One pixel per design unit (either direction), the only case where quads can map 1 : 1.
    bool unitScale() const;
};

// True when a quad (strip order) shows its texels one per pixel, texel centre on pixel centre: axis
// aligned, unscaled, placed on whole pixels and cut at whole texels. Nearest sampling then draws
// exactly what linear would, for less work; mirrored quads qualify, scaled or rotated ones do not.
bool mapsTexelsOneToOne(const Vertex (&quad)[4], int textureWidth, int textureHeight,
                        const PixelMapping& pixels);

// The pixels a quad (strip order) or a triangle covers on a surface of the given size, its parts
// outside the surface left out (for rotated quads in proportion to their bounding box's part).
double quadPixelArea(const Vertex (&quad)[4], const PixelMapping& pixels, int width, int height);
double trianglePixelArea(const Vertex* triangle, const PixelMapping& pixels);

// The blend a draw really needs: premultiplied or straight "over" with opaque texels and full-alpha
// vertex colours writes the source unchanged, the same as no blending at all.
BlendFunc effectiveBlend(BlendFunc blend, bool opaqueTexels, bool opaqueColours);

} // namespace stage
