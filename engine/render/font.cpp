#include "engine/render/font.h"

#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace stage {

struct Font::Face {
    TTF_Font* font = nullptr;
    ~Face() {
        if (font)
            TTF_CloseFont(font);
    }
};

namespace {

bool initialiseTtf() {
    static bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0)
            return true;
        log("font", "cannot start the font renderer: %s", TTF_GetError());
        return false;
    }();
    return ready;
}

std::map<std::pair<std::string, int>, std::unique_ptr<Font>, std::less<>>& cache() {
    static std::map<std::pair<std::string, int>, std::unique_ptr<Font>, std::less<>> fonts;
    return fonts;
}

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

int lineWidth(TTF_Font* font, std::string_view line) {
    if (line.empty())
        return 0;
    std::string copy(line);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

// Draws a rendered line over the premultiplied buffer ("over" blending), clipped to it.
void compose(std::vector<std::uint8_t>& dst, int width, int height, SDL_Surface* line, int left, int top,
             std::uint8_t opacity) {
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
            unsigned a = (s[3] * opacity + 127u) / 255u;
            if (a == 0)
                continue;
            std::uint8_t* d = dst.data() + (static_cast<std::size_t>(dy) * width + dx) * 4;
            unsigned keep = 255 - a;
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>((s[c] * a + d[c] * keep + 127) / 255);
            d[3] = static_cast<std::uint8_t>(a + (d[3] * keep + 127) / 255);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

} // namespace

Font::Font(std::string file, int size, std::unique_ptr<Face> face)
    : m_file(std::move(file)), m_size(size), m_face(std::move(face)) {}

Font::~Font() = default;

Font* Font::load(std::string_view file, int size) {
    auto key = std::make_pair(std::string(file), size);
    auto& fonts = cache();
    if (auto it = fonts.find(key); it != fonts.end()) {
        // A log that was reset since still hears of the missing file once.
        if (!it->second)
            EventLog::shared().recordMissingFile(file);
        return it->second.get();
    }
    std::unique_ptr<Font> loaded;
    if (size > 0 && initialiseTtf()) {
        if (auto path = FileUtils::shared().assetPath(file)) {
            if (TTF_Font* ttf = TTF_OpenFont(path->c_str(), size)) {
                auto face = std::make_unique<Face>();
                face->font = ttf;
                loaded.reset(new Font(std::string(file), size, std::move(face)));
            }
        }
    }
    if (!loaded && EventLog::shared().recordMissingFile(file))
        log("font", "cannot load font \"%s\" at size %d", key.first.c_str(), size);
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
    for (auto line : lines)
        widest = std::max(widest, lineWidth(m_face->font, line));
    int outline = std::max(outlineWidth, 0);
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
            int textWidth = lineWidth(font, line);
            int left = align == TextAlign::Left    ? 0
                       : align == TextAlign::Right ? width - 2 * outline - textWidth
                                                   : (width - 2 * outline - textWidth) / 2;
            if (outline > 0) {
                TTF_SetFontOutline(font, outline);
                SDL_Color edge{outlineColor.r, outlineColor.g, outlineColor.b, 255};
                if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, copy.c_str(), edge)) {
                    compose(pixels, width, height, surface, left, top, outlineColor.a);
                    SDL_FreeSurface(surface);
                }
                TTF_SetFontOutline(font, 0);
            }
            SDL_Color fill{color.r, color.g, color.b, 255};
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, copy.c_str(), fill)) {
                compose(pixels, width, height, surface, left + outline, top + outline, color.a);
                SDL_FreeSurface(surface);
            }
        }
        top += lineHeight();
    }
    return Texture::create(width, height, std::move(pixels));
}

} // namespace stage
