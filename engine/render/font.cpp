/*
 * Opens fonts with SDL_ttf from bytes in memory and draws text into premultiplied pixels that
 * become a texture. Loading goes through the font cache, then the shared file bytes, a check of
 * the file's tables, the opening and a trial draw; the result is cached even when it is null.
 * Rendering sizes its buffer with the same measurement callers use, then lays each line over it,
 * outline before fill. The outline width is state of the open font, so rendering sets it back to 0
 * before anything measures again.
 */
#include "engine/render/font.h"

#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/font_cache.h"
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace stage {

struct Font::Face {
    TTF_Font* font = nullptr;
    // The file's bytes, which the renderer reads glyphs from for as long as the font lives.
    FontCache::Bytes bytes;
    // The body runs before the members are destroyed, so the bytes still exist while the font
    // closes.
    ~Face() {
        if (font)
            TTF_CloseFont(font);
    }
};

namespace {

bool initialiseTtf() {
    // A static local: the start is tried once, and a failure is remembered as well.
    static bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0)
            return true;
        log("font", "cannot start the font renderer: %s", TTF_GetError());
        return false;
    }();
    return ready;
}

// Gives at least one line, and "a\n" gives two, the second empty. The views point into `text`,
// which must outlive them.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// -1 when the font cannot measure the line.
int lineWidth(TTF_Font* font, std::string_view line) {
    if (line.empty())
        return 0;
    // SDL_ttf needs a terminated string, which a view does not promise.
    std::string copy(line);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0)
        return -1;
    return w;
}

// Draws a rendered line over the premultiplied buffer ("over" blending), clipped to it.
void compose(std::vector<std::uint8_t>& dst, int width, int height, SDL_Surface* line, int left, int top,
             std::uint8_t opacity) {
    // This format puts the bytes in the order r, g, b, a on any machine, which the indexing below
    // relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba)
        return;
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        int dy = top + y;
        if (dy < 0 || dy >= height)
            continue;
        for (int x = 0; x < rgba->w; ++x) {
            int dx = left + x;
            if (dx < 0 || dx >= width)
                continue;
            const std::uint8_t* s = pixels + y * rgba->pitch + x * 4;
            // Adding 127 rounds to the nearest: coverage 128 at opacity 128 gives 16511 / 255 =
            // 64.
            unsigned a = (s[3] * opacity + 127u) / 255u;
            if (a == 0)
                continue;
            std::uint8_t* d = dst.data() + (static_cast<std::size_t>(dy) * width + dx) * 4;
            // The line's colour is not premultiplied, so it is scaled by `a` here, while the
            // buffer's already is and is only scaled by what stays visible. Colour 255 with `a` 64
            // over 100 gives (16320 + 19100 + 127) / 255 = 139.
            unsigned keep = 255 - a;
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>((s[c] * a + d[c] * keep + 127) / 255);
            d[3] = static_cast<std::uint8_t>(a + (d[3] * keep + 127) / 255);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

// Does not check the range: the caller makes sure that `at + bytes` lies inside the file.
std::uint32_t bigEndian(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// Why the font file cannot serve, or nothing. A file cut short still opens, and then draws the
// glyphs whose data is gone as nothing, so every table must lie inside the file.
std::string damage(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 12)
        return "too short";
    // A collection's fonts have directories of their own; the renderer checks those.
    if (bytes[0] == 't' && bytes[1] == 't' && bytes[2] == 'c' && bytes[3] == 'f')
        return {};
    // The header takes 12 bytes and each table record 16, so a font with 10 tables needs at least
    // 172 bytes. The loop below can then read every record without leaving the file.
    const std::size_t tables = bigEndian(bytes, 4, 2);
    if (12 + tables * 16 > bytes.size())
        return "cut short in its table directory";
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = 12 + i * 16;
        // Offset and length are 32 bits each; added in 64 bits, a huge pair cannot wrap round to a
        // small end and pass.
        const std::uint64_t end =
            std::uint64_t(bigEndian(bytes, record + 8, 4)) + std::uint64_t(bigEndian(bytes, record + 12, 4));
        if (end > bytes.size())
            return "cut short: " + std::to_string(bytes.size()) + " bytes, its tables need " +
                   std::to_string(end);
    }
    return {};
}

// A font that opened must also measure and draw a plain glyph.
std::string cannotDraw(TTF_Font* font) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, "Ag", &w, &h) != 0 || w <= 0)
        return std::string("cannot measure text: ") + TTF_GetError();
    SDL_Surface* probe = TTF_RenderUTF8_Blended(font, "Ag", SDL_Color{255, 255, 255, 255});
    if (!probe)
        return std::string("cannot draw text: ") + TTF_GetError();
    SDL_FreeSurface(probe);
    return {};
}

// The whole file, read once for every size; null with why not.
FontCache::Bytes fileBytes(std::string_view file, std::string& why) {
    // Keyed by name alone, so a second size of the same file finds the bytes here.
    auto& files = FontCache::shared().files();
    if (auto it = files.find(file); it != files.end())
        return it->second;
    // Leaves `why` as the caller set it, which is "no such file".
    if (!FileUtils::shared().assetPath(file))
        return nullptr;
    std::string problem;
    auto read = FileUtils::shared().readAsset(file, &problem);
    if (!read) {
        why = "cannot read it: " + problem;
        return nullptr;
    }
    // SDL takes the size of a memory stream as an int, and load casts to it.
    if (read->size() > static_cast<std::size_t>(INT32_MAX)) {
        why = "too big";
        return nullptr;
    }
    // Shared between the cache and each open face, so clearing one does not pull the bytes from
    // under the other.
    FontCache::Bytes bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*read));
    files.emplace(std::string(file), bytes);
    return bytes;
}

} // namespace

// Once per file, for a font that went wrong after it loaded.
void Font::reportFailure(const char* what) const {
    if (EventLog::shared().recordMissingFile(m_file))
        log("font", "font \"%s\" %s: %s", m_file.c_str(), what, TTF_GetError());
}

Font::Font(std::string file, int size, std::unique_ptr<Face> face)
    : m_file(std::move(file)), m_size(size), m_face(std::move(face)) {}

Font::~Font() = default;

Font* Font::load(std::string_view file, int size) {
    auto key = std::make_pair(std::string(file), size);
    auto& fonts = FontCache::shared().fonts();
    if (auto it = fonts.find(key); it != fonts.end()) {
        // A log that was reset since still hears of the missing file once.
        if (!it->second)
            EventLog::shared().recordMissingFile(file);
        return it->second.get();
    }
    std::unique_ptr<Font> loaded;
    std::string why = "no such file";
    if (size > 0 && initialiseTtf()) {
        FontCache::Bytes bytes = fileBytes(file, why);
        if (bytes) {
            why = damage(*bytes);
            if (why.empty()) {
                // The stream reads the bytes in place and does not copy them.
                SDL_RWops* memory = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
                // The 1 hands the stream to SDL_ttf, which closes it with the font, or at once
                // when opening fails.
                if (TTF_Font* ttf = memory ? TTF_OpenFontRW(memory, 1, size) : nullptr) {
                    // From here the face owns the font, so one that fails the trial draw is closed
                    // when the face goes out of scope.
                    auto face = std::make_unique<Face>();
                    face->font = ttf;
                    // Moves the shared pointer, not the vector it points to, so the address the
                    // stream holds stays valid.
                    face->bytes = std::move(bytes);
                    why = cannotDraw(ttf);
                    if (why.empty())
                        loaded.reset(new Font(std::string(file), size, std::move(face)));
                } else {
                    why = TTF_GetError();
                }
            }
        }
    } else if (size > 0) {
        why = "no font renderer";
    } else {
        why = "size " + std::to_string(size);
    }
    if (!loaded && EventLog::shared().recordMissingFile(file))
        log("font", "cannot load font \"%s\" at size %d (%s)", key.first.c_str(), size, why.c_str());
    // Stores a failure as null too. The key is moved only now because the log line above still
    // prints it. The cache keeps ownership of the font returned.
    return fonts.emplace(std::move(key), std::move(loaded)).first->second.get();
}

int Font::lineHeight() const {
    return TTF_FontLineSkip(m_face->font);
}

Size Font::measure(std::string_view text, int outlineWidth) const {
    if (text.empty())
        return {};
    auto lines = splitLines(text);
    int widest = 0;
    for (auto line : lines) {
        const int w = lineWidth(m_face->font, line);
        if (w < 0)
            reportFailure("cannot measure text");
        // A line that could not be measured comes as -1 and leaves the widest unchanged.
        widest = std::max(widest, w);
    }
    int outline = std::max(outlineWidth, 0);
    // The last line counts with its full height, the ones before it with the line skip. Three
    // lines of height 20 and skip 24 with an outline of 2 give 20 + 48 + 4 = 72.
    int height = TTF_FontHeight(m_face->font) + lineHeight() * static_cast<int>(lines.size() - 1);
    return {static_cast<float>(widest + 2 * outline), static_cast<float>(height + 2 * outline)};
}

Texture* Font::render(std::string_view text, Color4B color, Color4B outlineColor, int outlineWidth,
                      TextAlign align) const {
    Size size = measure(text, outlineWidth);
    int width = static_cast<int>(size.width);
    int height = static_cast<int>(size.height);
    if (width <= 0 || height <= 0)
        return nullptr;
    int outline = std::max(outlineWidth, 0);
    TTF_Font* font = m_face->font;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    auto lines = splitLines(text);
    int top = 0;
    for (auto line : lines) {
        if (!line.empty()) {
            std::string copy(line);
            int textWidth = std::max(lineWidth(font, line), 0);
            // The free room is the width without both outline margins, less this line. With width
            // 104, outline 2 and a line of 60 it is 40: right starts at 40, centre at 20.
            int left = align == TextAlign::Left    ? 0
                       : align == TextAlign::Right ? width - 2 * outline - textWidth
                                                   : (width - 2 * outline - textWidth) / 2;
            if (outline > 0) {
                // The outlined surface is larger by the outline on each side, so it goes at the
                // line's corner and the fill is shifted in by the same amount.
                TTF_SetFontOutline(font, outline);
                // Rendered opaque; compose applies the outline's alpha, so it counts once.
                SDL_Color edge{outlineColor.r, outlineColor.g, outlineColor.b, 255};
                if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, copy.c_str(), edge)) {
                    compose(pixels, width, height, surface, left, top, outlineColor.a);
                    SDL_FreeSurface(surface);
                } else {
                    reportFailure("cannot draw text");
                }
                // Measuring with an outline still set would add it to the width, and the fill
                // below would be drawn outlined.
                TTF_SetFontOutline(font, 0);
            }
            SDL_Color fill{color.r, color.g, color.b, 255};
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, copy.c_str(), fill)) {
                compose(pixels, width, height, surface, left + outline, top + outline, color.a);
                SDL_FreeSurface(surface);
            } else {
                reportFailure("cannot draw text");
            }
        }
        // Empty lines draw nothing but still move the next line down.
        top += lineHeight();
    }
    return Texture::create(width, height, std::move(pixels));
}

} // namespace stage
