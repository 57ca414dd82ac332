#pragma once

// Small PNG files made in tests, for every colour type and bit depth, without an encoder library:
// the image data goes into uncompressed deflate blocks.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace png_fixture {

using Bytes = std::vector<std::uint8_t>;

// The inversions on entry and exit cancel out between calls, so passing an earlier result as crc
// continues the checksum over the next piece of data.
inline std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // One bit per turn, lowest first. The subtraction gives all ones when the low bit is set
        // and 0 otherwise, so the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Highest byte first, as PNG and the zlib trailer need: 0x01020304 becomes 01 02 03 04.
inline void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The array of 5 accepts a four-letter literal with its terminating zero, which is not written.
inline void chunk(Bytes& out, const char (&type)[5], const Bytes& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because the checksum covers the type and the data but not
    // the length.
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

// zlib stream of stored blocks.
inline Bytes zlibStored(const Bytes& raw) {
    Bytes out = {0x78, 0x01};
    std::size_t pos = 0;
    // The body runs at least once, so empty input still gets the final block that a deflate stream
    // must have.
    do {
        // A stored block has a 16-bit length, so 70000 bytes become blocks of 65535 and 4465.
        std::size_t n = std::min<std::size_t>(raw.size() - pos, 65535);
        bool last = pos + n == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(n));
        out.push_back(static_cast<std::uint8_t>(n >> 8));
        // The length is repeated with its bits inverted, low byte first, and decoders compare the
        // two.
        out.push_back(static_cast<std::uint8_t>(~n));
        out.push_back(static_cast<std::uint8_t>(~n >> 8));
        out.insert(out.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 of the uncompressed bytes, which closes the zlib stream.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(out, (b << 16) | a);
    return out;
}

// The numbers are PNG's own colour type codes and go into the header unchanged.
enum ColorType : std::uint8_t { Gray = 0, Rgb = 2, Palette = 3, GrayAlpha = 4, Rgba = 6 };

struct Image {
    int width = 1;
    int height = 1;
    ColorType colorType = Rgba;
    int bitDepth = 8;
    // Packed rows as the PNG holds them, without the filter byte.
    std::vector<Bytes> rows;
    Bytes palette;      // PLTE: r, g, b per entry
    Bytes transparency; // tRNS
};

inline Bytes encode(const Image& image) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32(header, static_cast<std::uint32_t>(image.width));
    put32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {static_cast<std::uint8_t>(image.bitDepth), image.colorType, 0, 0, 0});
    chunk(out, "IHDR", header);
    if (!image.palette.empty())
        chunk(out, "PLTE", image.palette);
    if (!image.transparency.empty())
        chunk(out, "tRNS", image.transparency);
    Bytes raw;
    for (const auto& row : image.rows) {
        // Filter type 0: the row's bytes are stored as they are.
        raw.push_back(0);
        raw.insert(raw.end(), row.begin(), row.end());
    }
    chunk(out, "IDAT", zlibStored(raw));
    chunk(out, "IEND", {});
    return out;
}

inline Image solidImage(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                        std::uint8_t a) {
    Image image;
    image.width = width;
    image.height = height;
    Bytes row;
    for (int x = 0; x < width; ++x)
        row.insert(row.end(), {r, g, b, a});
    image.rows.assign(static_cast<std::size_t>(height), row);
    return image;
}

// A straight-alpha RGBA8 picture of the given size filled with one colour.
inline Bytes solidRgba(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                       std::uint8_t a) {
    return encode(solidImage(width, height, r, g, b, a));
}

// The same with its first texel in another colour: a picture that is not of one colour.
inline Bytes solidRgbaButOne(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                             std::uint8_t a) {
    Image image = solidImage(width, height, r, g, b, a);
    image.rows[0][0] = static_cast<std::uint8_t>(r ^ 1);
    return encode(image);
}

inline void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace png_fixture
