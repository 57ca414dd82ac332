/*
 * Checks the built asset folder on its own, without the engine. The first tests take the manifest
 * as the list of what must exist, compare it with the folder in both directions, and decode the
 * pictures and sounds it names through the readers of content_files.h. The particle and font tests
 * work from their own tables of file names instead, with parsePlist() as a minimal reader for
 * particle definitions and FreeType for the fonts. The tests share no state; they read the files
 * they need again, so they can run in any order.
 */
#include "content/content_files.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>

using namespace content_test;

namespace {

// Returns the whole file as bytes. A file that cannot be opened gives an empty string, which the
// callers notice: parsePlist() rejects it for its missing XML prologue, and the licence search
// finds nothing.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(ContentManifest, NamesTheFilesTheGameLoadsByTheirExactNames) {
    auto names = manifestNames();
    std::set<std::string> set(names.begin(), names.end());
    EXPECT_EQ(set.size(), names.size()) << "a name is listed twice";
    // Spot checks of spaces, case and the expanded formats.
    for (const char* n :
         {"main_ch 1.png", "Tap Button SFX.mp3", "verry good.mp3", "Marker Felt.ttf",
          "Img_color_beard_7_7.png", "Img_color_beard_1_1.png", "sparkel4.plist", "Sparkle 4.mp3",
          "quarn_loading_timer8.png", "Img_Hint_9.png", "PlayareaParti_6.png", "circle_3.png"}) {
        EXPECT_TRUE(set.count(n)) << n;
    }
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& n) { return n.rfind("Img_color_beard_", 0) == 0; }),
              49);
}

TEST(ContentManifest, EveryNameIsBuiltAndNothingElseIs) {
    auto names = manifestNames();
    // A manifest that cannot be opened gives an empty list, and the loop over the names would then
    // pass without checking anything.
    ASSERT_GT(names.size(), 250u);
    for (const auto& n : names) {
        std::error_code ec;
        // With the error_code overload a missing file does not throw. The size is then the largest
        // value of its type, so the check for an empty file stays quiet and only the missing one
        // is reported.
        auto size = std::filesystem::file_size(asset(n), ec);
        EXPECT_FALSE(ec) << "missing: " << n;
        EXPECT_GT(size, 0u) << "empty: " << n;
    }
    std::set<std::string> listed(names.begin(), names.end());
    // Only the top level is walked, so a subfolder counts as one entry and fails unless the
    // manifest names it.
    for (const auto& entry : std::filesystem::directory_iterator(assetsDir())) {
        EXPECT_TRUE(listed.count(entry.path().filename().string()))
            << "not in the manifest: " << entry.path();
    }
}

TEST(ContentManifest, EveryPictureDecodes) {
    for (const auto& n : manifestNames()) {
        if (!endsWith(n, ".png")) {
            continue;
        }
        auto pic = loadPng(asset(n));
        ASSERT_TRUE(pic) << n;
        EXPECT_GT(pic->width, 0) << n;
        EXPECT_GT(pic->height, 0) << n;
        bool anyVisible = false;
        // Starts at the alpha byte of the first RGBA pixel and steps from alpha to alpha, stopping
        // at the first that is not zero.
        for (std::size_t i = 3; i < pic->pixels.size() && !anyVisible; i += 4) {
            anyVisible = pic->pixels[i] > 0;
        }
        EXPECT_TRUE(anyVisible) << n << " is fully transparent";
    }
}

TEST(ContentManifest, EverySoundIsARealMp3ThatDecodes) {
    for (const auto& n : manifestNames()) {
        if (!endsWith(n, ".mp3")) {
            continue;
        }
        EXPECT_TRUE(startsWithMp3Frame(asset(n))) << n;
        auto pcm = decodeMp3(asset(n));
        ASSERT_TRUE(pcm) << n;
        EXPECT_GE(pcm->seconds(), 0.05) << n;
        float peak = 0;
        for (float v : pcm->samples) {
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_GT(peak, 0.2f) << n << " is nearly silent";
    }
}

// A small property-list reader: checks the XML nesting and collects the top dictionary.
struct Plist {
    bool wellFormed = false;
    std::map<std::string, std::string> values;
};

// Walks the tags with a stack of open element names; text is picked up only when an element
// closes. For a key element holding duration followed by a real element holding -1, the closing
// key tag puts duration in pendingKey and the closing real tag stores -1 under it. Entities are
// not decoded and values stay strings.
Plist parsePlist(const std::string& text) {
    Plist out;
    if (text.rfind("<?xml", 0) != 0) {
        return out;
    }
    std::vector<std::string> open;
    std::string pendingKey;
    // The last group catches the slash of a self-closing tag, which the lazy middle part leaves to
    // it. The XML prologue and a DOCTYPE do not match, because a letter has to follow the opening
    // bracket or its slash.
    std::regex tag(R"(<(/?)([A-Za-z]+)[^>]*?(/?)>)");
    std::size_t lastEnd = 0;
    std::string lastOpen;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        std::string name = m[2];
        bool closing = m[1].length() > 0;
        bool empty = m[3].length() > 0;
        if (closing) {
            if (open.empty() || open.back() != name) {
                return out;
            }
            // The text since the previous tag. For an element with children this is just what
            // follows the last child.
            std::string inner = text.substr(lastEnd, static_cast<std::size_t>(m.position()) - lastEnd);
            open.pop_back();
            // The closed element is already popped, so two names left open mean it sat directly in
            // the top dictionary; anything nested deeper is passed over.
            if (open.size() == 2 && open[1] == "dict") {
                if (name == "key") {
                    pendingKey = inner;
                } else if (!pendingKey.empty()) {
                    out.values[pendingKey] = inner;
                    pendingKey.clear();
                }
            }
        } else if (empty) {
            if (open.size() == 2 && !pendingKey.empty()) {
                // An empty element has no text, so its tag name becomes the value: a true element
                // is stored as the string true.
                out.values[pendingKey] = name;
                pendingKey.clear();
            }
        } else {
            open.push_back(name);
        }
        // Moved on for opening tags too, so that inner starts right after the opening tag of a
        // simple element.
        lastEnd = static_cast<std::size_t>(m.position() + m.length());
    }
    out.wellFormed = open.empty();
    return out;
}

TEST(ContentParticles, DefinitionsParseWithTheKeysOfTheFormat) {
    const std::vector<std::string> keys = {"maxParticles",
                                           "duration",
                                           "emitterType",
                                           "particleLifespan",
                                           "particleLifespanVariance",
                                           "speed",
                                           "speedVariance",
                                           "angle",
                                           "angleVariance",
                                           "gravityx",
                                           "gravityy",
                                           "radialAcceleration",
                                           "tangentialAcceleration",
                                           "startParticleSize",
                                           "startParticleSizeVariance",
                                           "finishParticleSize",
                                           "finishParticleSizeVariance",
                                           "startColorRed",
                                           "startColorGreen",
                                           "startColorBlue",
                                           "startColorAlpha",
                                           "startColorVarianceRed",
                                           "startColorVarianceGreen",
                                           "startColorVarianceBlue",
                                           "startColorVarianceAlpha",
                                           "finishColorRed",
                                           "finishColorGreen",
                                           "finishColorBlue",
                                           "finishColorAlpha",
                                           "finishColorVarianceRed",
                                           "finishColorVarianceGreen",
                                           "finishColorVarianceBlue",
                                           "finishColorVarianceAlpha",
                                           "sourcePositionVariancex",
                                           "sourcePositionVariancey",
                                           "blendFuncSource",
                                           "blendFuncDestination",
                                           "textureFileName"};
    // Effects that run until stopped, and the one-shot ones that must end by themselves.
    const std::map<std::string, bool> forever = {{"SkyParticle.plist", true},
                                                 {"GROW_PARTICLE.plist", true},
                                                 {"sparkel1.plist", false},
                                                 {"sparkel2.plist", false},
                                                 {"sparkel3.plist", false},
                                                 {"sparkel4.plist", false},
                                                 {"PhaseCompleteParticle.plist", false},
                                                 {"New_Event_Complete.plist", false},
                                                 {"Fruit_CuttingNew.plist", false}};
    for (const auto& [name, endless] : forever) {
        auto plist = parsePlist(readFile(asset(name)));
        ASSERT_TRUE(plist.wellFormed) << name;
        for (const auto& k : keys) {
            // count() is used because operator[] would add the missing key with an empty value.
            EXPECT_TRUE(plist.values.count(k)) << name << " lacks " << k;
        }
        // For a missing key this is an empty string, on which stod throws and so ends the test.
        double duration = std::stod(plist.values["duration"]);
        if (endless) {
            EXPECT_EQ(duration, -1.0) << name;
        } else {
            EXPECT_GT(duration, 0.0) << name;
            EXPECT_LE(duration, 1.0) << name;
        }
        EXPECT_GT(std::stoi(plist.values["maxParticles"]), 0) << name;
        EXPECT_GT(std::stod(plist.values["particleLifespan"]), 0.0) << name;
        auto texture = loadPng(asset(plist.values["textureFileName"]));
        EXPECT_TRUE(texture) << name << ": texture " << plist.values["textureFileName"];
    }
}

TEST(ContentFonts, OpenAndHaveEveryCharacterTheGameWritesWithThem) {
    const std::map<std::string, std::string> texts = {
        {"Shrikhand-Regular.ttf",
         "Dodoro Rudado Didiv Urez Doruz Eriri Easy Medium Hard Tap High Scrore Next Ball "
         "Resume High Score Match Dot Color With Circle 0123456789"},
        {"Pacifico.ttf", "Speed Up"},
        {"Marker Felt.ttf", "Privacy Policy Resume 0123456789:."},
    };
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const auto& [file, text] : texts) {
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, asset(file).c_str(), 0, &face), 0) << file;
        EXPECT_TRUE(FT_IS_SCALABLE(face)) << file;
        for (char c : text) {
            if (c != ' ') {
                // Glyph index 0 is FreeType's answer for a character the font does not map.
                EXPECT_NE(FT_Get_Char_Index(face, static_cast<FT_ULong>(c)), 0u)
                    << file << " lacks '" << c << "'";
            }
        }
        FT_Done_Face(face);
        // Drops the four characters of .ttf: Marker Felt.ttf leads to Marker Felt.LICENSE.txt.
        auto licence = readFile(asset(file.substr(0, file.size() - 4) + ".LICENSE.txt"));
        EXPECT_NE(licence.find("License"), std::string::npos) << file << ": licence text";
    }
    FT_Done_FreeType(library);
}

} // namespace
