/*
 * Checks font measuring, caching, failure reports and text rendering against a real installed
 * font. The fixture points the shared FileUtils at the system font folder, clears the shared event
 * log and loads one font at size 40, in that order, so that a test's event counts start from
 * nothing. Tests for failing loads then switch the asset folder and count "missing-file" events,
 * and rendering tests read the texture's RGBA bytes directly.
 */
#include "engine/render/font.h"

#include "engine/base/event_log.h"
#include "engine/core/engine.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using stage::Color4B;
using stage::Font;
using stage::RefPtr;
using stage::Texture;

constexpr char kFontFolder[] = "/usr/share/fonts/truetype/dejavu";
constexpr char kFont[] = "DejaVuSans.ttf";

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset folder is shared by the whole process, so it is saved before it is changed and
        // restored in TearDown, which runs even if the load below fails.
        m_savedFolder = stage::FileUtils::shared().assetFolder();
        stage::FileUtils::shared().setAssetFolder(kFontFolder);
        stage::EventLog::shared().reset();
        m_font = Font::load(kFont, 40);
        ASSERT_TRUE(m_font) << "needs " << kFontFolder << "/" << kFont;
    }
    void TearDown() override { stage::FileUtils::shared().setAssetFolder(m_savedFolder); }

    // Columns [first, last] that hold any visible pixel in rows [top, bottom).
    static std::pair<int, int> inkColumns(const Texture& t, int top, int bottom) {
        // The bounds start inverted so that the first inked pixel replaces both; rows without ink
        // give {width, -1}. Ink means an alpha byte (offset 3) above 128, which leaves out faint
        // antialiased edges.
        int first = t.pixelWidth(), last = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < t.pixelWidth(); ++x)
                if (t.pixels()[(static_cast<std::size_t>(y) * t.pixelWidth() + x) * 4 + 3] > 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last};
    }

    std::string m_savedFolder;
    Font* m_font = nullptr;
};

TEST_F(FontTest, MeasuresLinesFromTheFontsMetrics) {
    stage::Size one = m_font->measure("Easy");
    EXPECT_GT(one.width, 40.0f);
    EXPECT_GT(one.height, 40.0f);
    EXPECT_LT(one.height, 60.0f);
    // The space between the words makes the line wider than two words alone.
    EXPECT_GT(m_font->measure("Easy Easy").width, 2 * one.width);
    EXPECT_EQ(m_font->measure("").width, 0.0f);
    EXPECT_EQ(m_font->measure("").height, 0.0f);

    // The widest line sets the width, and the second line adds one line height.
    stage::Size two = m_font->measure("Easy\nMedium");
    EXPECT_EQ(two.width, m_font->measure("Medium").width);
    EXPECT_EQ(two.height, one.height + m_font->lineHeight());

    // An outline of 3 grows the text on both sides of each axis: 3 + 3 = 6.
    stage::Size outlined = m_font->measure("Easy", 3);
    EXPECT_EQ(outlined.width, one.width + 6);
    EXPECT_EQ(outlined.height, one.height + 6);

    Font* big = Font::load(kFont, 80);
    ASSERT_TRUE(big);
    EXPECT_NEAR(big->measure("Easy").width, 2 * one.width, 4.0f);
}

TEST_F(FontTest, FontsAreCachedByFileAndSize) {
    // These compare pointers: the same file and size must give the same Font object.
    EXPECT_EQ(Font::load(kFont, 40), m_font);
    EXPECT_NE(Font::load(kFont, 41), m_font);
    EXPECT_EQ(m_font->file(), kFont);
    EXPECT_EQ(m_font->size(), 40);
}

TEST_F(FontTest, MissingFontIsNullAndReportedOnce) {
    EXPECT_FALSE(Font::load("Marker Felt.ttf", 30));
    EXPECT_FALSE(Font::load("Marker Felt.ttf", 48));
    EXPECT_FALSE(Font::load("dejavusans.ttf", 30));
    // Reports go by file name, not by size: "Marker Felt.ttf" fails twice but counts once, and the
    // lower-case name is a second missing file.
    EXPECT_EQ(stage::EventLog::shared().count("missing-file"), 2u);
    EXPECT_TRUE(stage::EventLog::shared().find("missing-file", {"Marker Felt.ttf"}));
}

TEST_F(FontTest, ANewEngineForgetsAFontTheLastOneCouldNotFind) {
    {
        stage::Engine first;
        stage::FileUtils::shared().setAssetFolder(::testing::TempDir());
        // The temporary folder lacks the font, so this failure is what the next engine must not
        // remember.
        EXPECT_FALSE(Font::load(kFont, 30));
    }
    stage::Engine second;
    stage::FileUtils::shared().setAssetFolder(kFontFolder);
    // Same name and size as the failed load, so a remembered failure would give null here too.
    EXPECT_TRUE(Font::load(kFont, 30));
}

TEST_F(FontTest, ACutShortFontIsNullAndReportedOnce) {
    // A cut that still opens (its glyphs then draw blank) and one that does not, and an empty file.
    const auto whole = stage::FileUtils::readFile(std::string(kFontFolder) + "/" + kFont);
    ASSERT_TRUE(whole);
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "cut_fonts";
    std::filesystem::create_directories(folder);
    struct Case {
        const char* name;
        std::size_t keep;
    };
    const Case cases[] = {
        {"nearly.ttf", whole->size() * 95 / 100}, {"half.ttf", whole->size() / 2}, {"empty.ttf", 0}};
    // The stream is a temporary, closed at the end of its statement, so each file is complete on
    // disk before a font is loaded from it.
    for (const Case& c : cases) {
        std::ofstream(folder / c.name, std::ios::binary)
            .write(reinterpret_cast<const char*>(whole->data()), static_cast<std::streamsize>(c.keep));
    }
    stage::FileUtils::shared().setAssetFolder(folder.string());
    for (const Case& c : cases) {
        EXPECT_FALSE(Font::load(c.name, 30)) << c.name;
        EXPECT_FALSE(Font::load(c.name, 40)) << c.name;
        EXPECT_TRUE(stage::EventLog::shared().find("missing-file", {c.name})) << c.name;
    }
    // Six loads failed, but the two sizes of a file share one report.
    EXPECT_EQ(stage::EventLog::shared().count("missing-file"), 3u);
    std::filesystem::remove_all(folder);
}

TEST_F(FontTest, RendersPremultipliedTextOverItsOutline) {
    RefPtr<Texture> plain = m_font->render("Hard", Color4B(255, 0, 0, 255));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->size(), m_font->measure("Hard"));
    RefPtr<Texture> outlined = m_font->render("Hard", Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255), 3);
    ASSERT_TRUE(outlined);
    EXPECT_EQ(outlined->size(), m_font->measure("Hard", 3));

    int red = 0, blue = 0;
    for (std::size_t i = 0; i < outlined->pixels().size(); i += 4) {
        const auto* p = &outlined->pixels()[i];
        // In premultiplied pixels no colour channel can exceed alpha.
        ASSERT_LE(std::max({p[0], p[1], p[2]}), p[3]) << "not premultiplied at " << i / 4;
        // Counting just the pure, fully opaque pixels leaves out edges where text and outline
        // blend.
        red += p[0] == 255 && p[2] == 0 && p[3] == 255;
        blue += p[2] == 255 && p[0] == 0 && p[3] == 255;
    }
    EXPECT_GT(red, 50);
    EXPECT_GT(blue, 50);

    // Without an outline there is no blue, and a half-transparent colour stays half transparent.
    RefPtr<Texture> faint = m_font->render("Hard", Color4B(255, 255, 255, 128));
    ASSERT_TRUE(faint);
    std::uint8_t strongest = 0;
    for (std::size_t i = 3; i < faint->pixels().size(); i += 4)
        strongest = std::max(strongest, faint->pixels()[i]);
    // The alpha at a fully covered pixel is the text colour's own 128; partly covered ones are
    // lower.
    EXPECT_NEAR(strongest, 128, 1);
    // Empty text gives null, not a texture of zero size.
    EXPECT_FALSE(m_font->render("", Color4B(255, 255, 255, 255)));
}

TEST_F(FontTest, LinesAlignWithinTheWidest) {
    const char* text = "I\nWWWW";
    // The height of a single line limits the scan to the top rows, where the "I" stands.
    int half = static_cast<int>(m_font->measure("I").height);
    auto columnsOfI = [&](stage::TextAlign align) {
        RefPtr<Texture> t = m_font->render(text, Color4B(255, 255, 255, 255), {}, 0, align);
        return inkColumns(*t, 0, half);
    };
    auto left = columnsOfI(stage::TextAlign::Left);
    auto centre = columnsOfI(stage::TextAlign::Center);
    auto right = columnsOfI(stage::TextAlign::Right);
    int width = static_cast<int>(m_font->measure(text).width);
    // Left-aligned ink must end within the first quarter and right-aligned ink begin in the last;
    // the centred "I" is judged by the middle of its ink.
    EXPECT_LT(left.second, width / 4);
    EXPECT_GT(right.first, width * 3 / 4);
    EXPECT_NEAR((centre.first + centre.second) / 2.0, width / 2.0, 3.0);
}

} // namespace
