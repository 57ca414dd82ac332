/*
 * Judges a sound file by its structure without decoding it, answering with a reason or an empty
 * string. soundHeaderProblem() picks the format from the first bytes and hands the whole buffer to
 * that format's check. The MP3 check uses mpegFrameLength() to find where a second frame should
 * start, the WAV check walks from chunk to chunk, and the Ogg check looks at the first packet.
 * Offsets count from the start of the file, and sizes are tested before the bytes are read.
 */
#include "engine/platform/sound_header.h"

#include <cstring>

namespace stage {

namespace {

// The caller makes sure four bytes exist at `at`. The top byte is widened first because shifting
// 0x80 or more by 24 would not fit an int.
std::uint32_t little(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

// False, not a read past the end, when fewer bytes are left than `text` has.
bool startsWith(std::span<const std::uint8_t> b, std::size_t at, const char* text) {
    const std::size_t n = std::strlen(text);
    return b.size() >= at + n && std::memcmp(b.data() + at, text, n) == 0;
}

// The length of the MPEG audio frame whose header starts at `at`; 0 when there is none there.
std::size_t mpegFrameLength(std::span<const std::uint8_t> b, std::size_t at) {
    // A frame header begins with eleven set bits.
    if (b.size() < at + 4 || b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0)
        return 0;
    const int version = (b[at + 1] >> 3) & 3; // 0: 2.5, 2: 2, 3: 1
    const int layer = (b[at + 1] >> 1) & 3;   // 1: III, 2: II, 3: I
    const int bitrateIndex = b[at + 2] >> 4;
    const int rateIndex = (b[at + 2] >> 2) & 3;
    const int padding = (b[at + 2] >> 1) & 1;
    // These are reserved values, except bitrate index 0, which means a free bitrate and leaves the
    // length unknown.
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return 0;
    static constexpr int kBitrates[2][3][15] = {
        // MPEG 1: layers I, II, III
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        // MPEG 2 and 2.5
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static constexpr int kRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    // MPEG 2 halves the rate and 2.5 quarters it: 44100 becomes 22050 or 11025.
    const int rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const int bitrate = kBitrates[mpeg1 ? 0 : 1][3 - layer][bitrateIndex] * 1000;
    if (layer == 3)
        return static_cast<std::size_t>((12 * bitrate / rate + padding) * 4);
    // MPEG 1 layer III at 128 kbit/s and 44100 Hz gives 144 * 128000 / 44100 = 417 bytes, or 418
    // with padding.
    const int perSample = layer == 1 && !mpeg1 ? 72 : 144;
    return static_cast<std::size_t>(perSample * bitrate / rate + padding);
}

std::string mp3Problem(std::span<const std::uint8_t> b) {
    std::size_t at = 0;
    if (startsWith(b, 0, "ID3")) {
        if (b.size() < 10)
            return "cut short in its ID3 tag";
        // The tag's size: four bytes of seven bits each, after the 10-byte header (and a footer).
        at = 10 + ((b[6] & 0x7F) << 21 | (b[7] & 0x7F) << 14 | (b[8] & 0x7F) << 7 | (b[9] & 0x7F));
        // This flag announces a footer, whose 10 bytes the tag's size does not count.
        if (b[5] & 0x10)
            at += 10;
        if (at >= b.size())
            return "an ID3 tag and no audio after it";
    }
    const std::size_t first = mpegFrameLength(b, at);
    if (first == 0)
        return "no MPEG audio frame where the audio should begin";
    if (at + first > b.size())
        return "cut short in its first audio frame";
    // The sync bits can turn up by chance, so a second header must stand exactly where the first
    // frame ends, unless the file ends there.
    if (at + first < b.size() && mpegFrameLength(b, at + first) == 0)
        return "its first audio frame is not followed by another";
    return {};
}

std::string wavProblem(std::span<const std::uint8_t> b) {
    if (!startsWith(b, 8, "WAVE"))
        return "a RIFF file that is not WAVE";
    bool format = false;
    // The first chunk follows the 12 bytes of "RIFF", file size and "WAVE". Each chunk has an
    // 8-byte head: name, then size.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = little(b, at + 4);
        if (startsWith(b, at, "fmt ")) {
            if (size < 16 || at + 8 + 16 > b.size())
                return "cut short in its format chunk";
            const unsigned channels = b[at + 10] | (b[at + 11] << 8);
            if (channels == 0 || little(b, at + 12) == 0)
                return "no channels or no sample rate";
            format = true;
        } else if (startsWith(b, at, "data")) {
            if (!format)
                return "sound data before its format";
            if (at + 8 + std::size_t(size) > b.size())
                return "cut short in its sound data";
            return {};
        }
        // Chunks are padded to an even length: one of size 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + std::size_t(size) + (size & 1);
    }
    return format ? "no sound data" : "no format chunk";
}

std::string oggProblem(std::span<const std::uint8_t> b) {
    // A page header of 27 bytes, its segment table, then the first packet.
    if (b.size() < 27 || b[4] != 0)
        return "cut short in its first Ogg page";
    // Byte 26 counts the one-byte entries of the segment table, so with one segment the packet
    // starts at byte 28.
    const std::size_t packet = 27 + std::size_t(b[26]);
    if (startsWith(b, packet, "\x01vorbis") || startsWith(b, packet, "OpusHead"))
        return {};
    return "no Vorbis or Opus header in its first Ogg page";
}

} // namespace

std::string soundHeaderProblem(std::span<const std::uint8_t> bytes) {
    if (bytes.empty())
        return "an empty file";
    if (startsWith(bytes, 0, "RIFF"))
        return wavProblem(bytes);
    if (startsWith(bytes, 0, "OggS"))
        return oggProblem(bytes);
    // An untagged MP3 has no name to match, so the sync bits alone choose this branch and
    // mp3Problem() tests the rest.
    if (startsWith(bytes, 0, "ID3") || (bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0))
        return mp3Problem(bytes);
    return "not an MP3, WAV or Ogg file";
}

} // namespace stage
