#pragma once

#include "engine/base/math.h"

#include <memory>
#include <string>
#include <string_view>

namespace stage {

class Texture;

enum class TextAlign { Left, Center, Right };

// A TrueType font file at one pixel size, loaded once and kept by the engine's font cache. Text may have
// several lines ('\n'); an outline of width w widens the text by w on every side.
class Font {
public:
    // Cached by (file, size); null when the file is missing, is no font, is cut short or cannot draw a
    // plain glyph (reported once per file, as is a later failure to measure or draw).
    static Font* load(std::string_view file, int size);

    const std::string& file() const { return m_file; }
    int size() const { return m_size; }
    // Distance from one line's top to the next.
    int lineHeight() const;

    // Size in design units of the rendered text; (0, 0) for empty text.
    Size measure(std::string_view text, int outlineWidth = 0) const;
    // The text in `color` over its outline (width 0: none), premultiplied, lines aligned within the
    // widest. Null for empty text. Autoreleased.
    Texture* render(std::string_view text, Color4B color, Color4B outlineColor = {}, int outlineWidth = 0,
                    TextAlign align = TextAlign::Center) const;

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

private:
    struct Face;
    Font(std::string file, int size, std::unique_ptr<Face> face);
    void reportFailure(const char* what) const;

    std::string m_file;
    int m_size;
    std::unique_ptr<Face> m_face;
};

} // namespace stage
