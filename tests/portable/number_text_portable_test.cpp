// The browser build's number text (printf and strtod) must read and write exactly what the standard
// library's to_chars and from_chars do on the desktop, or settings files and logs would differ.
#include "engine/base/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Without a format, to_chars writes the shortest text that reads back as the same value. 64 bytes
// are ample for that, so the error code is not looked at. No terminator is written, hence the
// string is built up to the returned end.
template <typename Float> std::string standard(Float value) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Uses a buffer of exactly kNumberTextSize, so the constant is tested along with the writer.
template <typename Float> std::string portable(Float value) {
    char buffer[stage::kNumberTextSize];
    return std::string(buffer, stage::writeShortest(buffer, value));
}

TEST(NumberTextPortable, WritesWhatToCharsWrites) {
    // to_chars takes the shorter of plain and exponent form, and plain on a tie: 0.001 stays
    // "0.001" because "1e-03" is just as long, while 1e-5 becomes "1e-05".
    const std::vector<double> values = {0.0,
                                        -0.0,
                                        1.0,
                                        -1.0,
                                        0.1,
                                        0.5,
                                        2.5,
                                        500.0,
                                        1e20,
                                        1e21,
                                        1e22,
                                        123456789.0,
                                        1e-5,
                                        1.5e-7,
                                        0.001,
                                        3.14159,
                                        1e100,
                                        5e-324,
                                        1.7976931348623157e308,
                                        100.0,
                                        1234.5,
                                        1e16,
                                        12345678901234567.0};
    for (double v : values) {
        EXPECT_EQ(portable(v), standard(v)) << v;
        // Floats need their own shortest text: 0.1f is "0.1", but widened to double first it would
        // need many more digits.
        EXPECT_EQ(portable(static_cast<float>(v)), standard(static_cast<float>(v))) << v;
    }
    EXPECT_EQ(portable(std::numeric_limits<double>::infinity()),
              standard(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(portable(-std::numeric_limits<float>::infinity()),
              standard(-std::numeric_limits<float>::infinity()));
    // Texts are compared because a NaN never equals itself.
    EXPECT_EQ(portable(std::nan("")), standard(std::nan("")));

    // The fixed seed repeats the same values on each run, so a failure can be reproduced.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-40, 40);
    for (int i = 0; i < 20000; ++i) {
        const double v = mantissa(random) * std::pow(10.0, exponent(random));
        // ASSERT stops at the first mismatch instead of reporting thousands.
        ASSERT_EQ(portable(v), standard(v)) << v;
        ASSERT_EQ(portable(static_cast<float>(v)), standard(static_cast<float>(v))) << v;
    }
}

TEST(NumberTextPortable, ReadsWhatFromCharsReads) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // strtod alone would skip the space in " 1" and accept "+1" and "0x10", and would read "1e" as
    // 1 with a rest left over. from_chars refuses the first two and stops early on the others, and
    // a number counts here only if the whole text is used.
    const Case cases[] = {{"1.5", true, 1.5}, {"-2e3", true, -2000.0}, {"500", true, 500.0},
                          {".5", true, 0.5},  {"", false, 0.0},        {" 1", false, 0.0},
                          {"+1", false, 0.0}, {"1 ", false, 0.0},      {"0x10", false, 0.0},
                          {"1e", false, 0.0}, {"abc", false, 0.0},     {"-", false, 0.0}};
    for (const Case& c : cases) {
        // No case has the value -7, so a reader that reports success without storing a result
        // fails the comparison below.
        double out = -7.0;
        EXPECT_EQ(stage::readNumber(c.text, out), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(out, c.value) << c.text;
        }
        float narrow = -7.0f;
        EXPECT_EQ(stage::readNumber(c.text, narrow), c.ok) << '"' << c.text << '"';
    }
    double inf = 0.0;
    EXPECT_TRUE(stage::readNumber("inf", inf));
    EXPECT_TRUE(std::isinf(inf));
}

} // namespace
