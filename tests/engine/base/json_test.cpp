/*
 * Builds JSON with JsonWriter and compares the exact text, covering nesting, escaping and number
 * formats. Calls are chained in document order and the writer adds the commas and colons itself,
 * so the tests never pass punctuation. str returns the text built so far, and clear makes the
 * writer ready for another document.
 */
#include "engine/base/json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using stage::JsonWriter;

// Writes a lone string as a whole document. The view carries its length, so a NUL inside the text
// is kept.
std::string jsonOf(std::string_view text) {
    JsonWriter w;
    w.value(text);
    return w.str();
}

TEST(JsonWriter, NestsObjectsAndArraysWithOrderedKeys) {
    // Covers the places where a comma is easily misplaced: after an empty object or array, and
    // between containers inside an array.
    JsonWriter w;
    w.beginObject()
        .key("t")
        .value(1.5)
        .key("kind")
        .value("alert")
        .key("buttons")
        .beginArray()
        .value("Yes")
        .value("No")
        .endArray()
        .key("empty")
        .beginObject()
        .endObject()
        .key("none")
        .beginArray()
        .endArray()
        .key("nested")
        .beginArray()
        .beginArray()
        .value(1)
        .endArray()
        .beginObject()
        .key("a")
        .null()
        .endObject()
        .endArray()
        .key("z")
        .value(false)
        .endObject();
    EXPECT_EQ(w.str(), R"({"t":1.5,"kind":"alert","buttons":["Yes","No"],"empty":{},"none":[],)"
                       R"("nested":[[1],{"a":null}],"z":false})");
}

TEST(JsonWriter, ClearStartsAFreshDocument) {
    JsonWriter w;
    w.beginObject().key("a").value(1).endObject();
    // clear has to forget the nesting as well as the text, or the next document could begin with a
    // stray comma.
    w.clear();
    w.beginArray().value(true).endArray();
    EXPECT_EQ(w.str(), "[true]");
}

TEST(JsonWriter, EscapesStrings) {
    struct Case {
        std::string text;
        std::string json;
    };
    // The NUL case passes its length of 5, because a plain literal would end at the NUL. JSON
    // requires escapes for quotes, backslashes and characters below 0x20, so 0x7f and the slash
    // stay as they are.
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {R"(C:\dir\file)", R"("C:\\dir\\file")"},
        {"a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\x01\x1f", R"("\u0001\u001f")"},
        {"\x7f", "\"\x7f\""},
        {"/ stays", R"("/ stays")"},
        // UTF-8 is copied byte for byte: "é", "ü" and an emoji.
        {"caf\xc3\xa9 \xc3\xbc \xf0\x9f\x98\x80", "\"caf\xc3\xa9 \xc3\xbc \xf0\x9f\x98\x80\""},
        {"", R"("")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jsonOf(c.text), c.json) << "input: " << c.text;
    }
}

TEST(JsonWriter, EscapesKeysLikeStrings) {
    JsonWriter w;
    w.beginObject().key("Level \"1\"\n").value(0).endObject();
    EXPECT_EQ(w.str(), R"({"Level \"1\"\n":0})");
}

TEST(JsonWriter, FormatsNumbers) {
    struct Case {
        double number;
        bool asFloat;
        std::string json;
    };
    // Whole numbers lose their fraction, so 384.0 becomes 384. JSON has no NaN or infinity, so
    // these become null.
    const Case cases[] = {
        {384.0, true, "384"},
        {0.0, true, "0"},
        {-0.5, true, "-0.5"},
        {0.91, true, "0.91"},  // not 0.9100000262260437: floats print as floats
        {0.85, false, "0.85"}, // and doubles as doubles
        {1.0 / 3.0, false, "0.3333333333333333"},
        {500.0, true, "500"},
        {0.016666668f, true, "0.016666668"},
        {1e-7, false, "1e-07"},
        {std::numeric_limits<double>::quiet_NaN(), false, "null"},
        {std::numeric_limits<double>::infinity(), true, "null"},
        {-std::numeric_limits<double>::infinity(), false, "null"},
    };
    for (const auto& c : cases) {
        JsonWriter w;
        if (c.asFloat) {
            // The cast selects the float overload, which prints the digits a float needs and not
            // those of the wider double.
            w.value(static_cast<float>(c.number));
        } else {
            w.value(c.number);
        }
        EXPECT_EQ(w.str(), c.json) << "number: " << c.number;
    }
}

TEST(JsonWriter, FormatsIntegersAndBools) {
    JsonWriter w;
    // The largest 64-bit value would lose digits if it went through a double, and the bools would
    // print as 1 and 0 if they were taken for integers.
    w.beginArray()
        .value(0)
        .value(-2)
        .value(std::numeric_limits<int>::min())
        .value(std::numeric_limits<std::int64_t>::max())
        .value(7u)
        .value(true)
        .value(false)
        .endArray();
    EXPECT_EQ(w.str(), "[0,-2,-2147483648,9223372036854775807,7,true,false]");
}

} // namespace
