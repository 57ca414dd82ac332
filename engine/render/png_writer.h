#pragma once

#include <cstdint>
#include <string>

namespace stage {

enum class PngAlpha : std::uint8_t {
    // The pixels hold straight alpha and are written as they are.
    Straight,
    // The pixels hold premultiplied alpha (textures, frames, targets); colours are divided back.
    Premultiplied,
};

// Writes RGBA8 pixels, top row first, as a PNG file (screenshots). False with `error` set when the
// file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::uint8_t* rgba, PngAlpha alpha,
              std::string* error = nullptr);

} // namespace stage
