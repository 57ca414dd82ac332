#pragma once

// Readers for the built asset folder: the manifest, PNG pictures (libpng), MP3 sounds (libmpg123).

#include <mpg123.h>
#include <png.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace content_test {

inline std::filesystem::path assetsDir() {
    return QUILLMERE_ASSETS;
}

inline std::filesystem::path asset(const std::string& name) {
    return assetsDir() / name;
}

// Every name of the manifest, in order; '#' lines are comments and section titles.
inline std::vector<std::string> manifestNames() {
    std::vector<std::string> names;
    std::ifstream in(QUILLMERE_CONTENT_MANIFEST);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') {
            names.push_back(line);
        }
    }
    return names;
}

inline bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// A decoded picture: straight (not premultiplied) RGBA, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Rgba at(int x, int y) const {
        if (!inside(x, y)) {
            return {};
        }
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // A point given with the origin at the bottom left, as the game places things.
    Rgba atFromBottom(double x, double y) const {
        return at(static_cast<int>(std::floor(x)), height - 1 - static_cast<int>(std::floor(y)));
    }
};

inline std::optional<Picture> loadPng(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    Picture pic;
    pic.width = static_cast<int>(image.width);
    pic.height = static_cast<int>(image.height);
    pic.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pic.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return pic;
}

// Decoded sound: mono floats in -1..1. Gapless decoding drops the encoder's padding, so a loop's end
// meets its start exactly as the game's audio layer (which decodes through the same library) plays it.
struct Pcm {
    long rate = 0;
    std::vector<float> samples;
    double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0.0; }
};

inline std::optional<Pcm> decodeMp3(const std::filesystem::path& path) {
    mpg123_handle* mh = mpg123_new(nullptr, nullptr);
    if (!mh) {
        return std::nullopt;
    }
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    mpg123_format_none(mh);
    for (long rate : {44100L, 48000L, 32000L, 22050L}) {
        mpg123_format(mh, rate, MPG123_MONO, MPG123_ENC_SIGNED_16);
    }
    std::optional<Pcm> result;
    if (mpg123_open(mh, path.c_str()) == MPG123_OK) {
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        if (mpg123_getformat(mh, &rate, &channels, &encoding) == MPG123_OK && channels == 1) {
            Pcm pcm;
            pcm.rate = rate;
            std::vector<std::int16_t> buffer(8192);
            int status = MPG123_OK;
            while (status == MPG123_OK) {
                size_t done = 0;
                status = mpg123_read(mh, buffer.data(), buffer.size() * sizeof(std::int16_t), &done);
                for (size_t i = 0; i < done / sizeof(std::int16_t); ++i) {
                    pcm.samples.push_back(buffer[i] / 32768.0f);
                }
            }
            if (status == MPG123_DONE) {
                result = std::move(pcm);
            }
        }
        mpg123_close(mh);
    }
    mpg123_delete(mh);
    return result;
}

// True when the file begins (after an optional ID3v2 tag) with an MPEG audio layer III frame header.
inline bool startsWithMp3Frame(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> head(4096);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::size_t at = 0;
    if (head.size() >= 10 && head[0] == 'I' && head[1] == 'D' && head[2] == '3') {
        at =
            10 + ((head[6] & 0x7f) << 21 | (head[7] & 0x7f) << 14 | (head[8] & 0x7f) << 7 | (head[9] & 0x7f));
    }
    if (at + 4 > head.size()) {
        return false;
    }
    bool sync = head[at] == 0xff && (head[at + 1] & 0xe0) == 0xe0;
    bool layer3 = ((head[at + 1] >> 1) & 0x3) == 0x1;
    bool bitrate = (head[at + 2] >> 4) != 0x0 && (head[at + 2] >> 4) != 0xf;
    return sync && layer3 && bitrate;
}

} // namespace content_test
