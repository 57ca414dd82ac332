#include "engine/render/png_writer.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace stage {

bool writePng(const std::string& path, int width, int height, const std::uint8_t* rgba, PngAlpha alpha,
              std::string* error) {
    if (width <= 0 || height <= 0 || rgba == nullptr) {
        if (error != nullptr)
            *error = "no pixels to write to " + path;
        return false;
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::vector<std::uint8_t> straight;
    if (alpha == PngAlpha::Premultiplied) {
        straight.assign(rgba, rgba + bytes);
        for (std::size_t i = 0; i < bytes; i += 4) {
            const unsigned a = straight[i + 3];
            if (a == 0 || a == 255)
                continue;
            for (std::size_t c = 0; c < 3; ++c)
                straight[i + c] =
                    static_cast<std::uint8_t>(std::min(255u, (straight[i + c] * 255u + a / 2) / a));
        }
        rgba = straight.data();
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, path.c_str(), 0, rgba, 0, nullptr) == 0) {
        if (error != nullptr)
            *error = "cannot write " + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

} // namespace stage
