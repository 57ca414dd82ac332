#include "engine/render/png_writer.h"

#include "engine/base/output_file.h"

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
    // Screenshots are written while a run plays: speed matters more than a smaller file.
    image.flags = PNG_IMAGE_FLAG_FAST;
    // Encoded in memory first: the file is then written as any output is, so a failure never takes
    // away what stood at the path before.
    // Into a buffer of the largest size the picture can take, so it is encoded once, not measured
    // by a first encoding and then encoded again.
    std::vector<std::uint8_t> encoded(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = encoded.size();
    if (png_image_write_to_memory(&image, encoded.data(), &size, 0, rgba, 0, nullptr) == 0)
        encoded.clear();
    else
        encoded.resize(size);
    if (encoded.empty()) {
        if (error != nullptr)
            *error = "cannot encode " + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    std::string problem;
    if (!writeOutputFile(path, {reinterpret_cast<const char*>(encoded.data()), size}, problem)) {
        if (error != nullptr)
            *error = problem;
        return false;
    }
    return true;
}

} // namespace stage
