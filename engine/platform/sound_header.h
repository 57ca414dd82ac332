#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace stage {

// Why a sound file's bytes cannot be played, or empty when they begin as a playable MP3 (after any
// ID3 tag: two MPEG audio frames in a row, or one that ends the file), WAV (a format and a data chunk
// that fit in the file) or Ogg (a first page holding a Vorbis or Opus header) file. What the
// decoders of the window run would refuse, found without one.
std::string soundHeaderProblem(std::span<const std::uint8_t> bytes);

} // namespace stage
