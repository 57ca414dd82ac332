/*
 * Converts floating-point numbers to and from text with the C library's printf and strtod
 * families. Writing tries growing precisions until the text reads back as the same value, then
 * builds the fixed and scientific forms and keeps the shorter. Reading filters out forms that
 * strtod would accept beyond the wanted grammar, then requires the whole text to be used. The
 * parse() overloads serve both directions.
 */
#include "engine/base/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace stage {

namespace {

double parse(const char* text, char** end, double) {
    return std::strtod(text, end);
}

// The unnamed last parameter only selects the overload. A float is parsed directly, because going
// through double would round twice and could end on a neighbouring value.
float parse(const char* text, char** end, float) {
    return std::strtof(text, end);
}

// The digits and the exponent of the shortest "%.*e" text that reads back as `value`, then laid out
// as std::to_chars does: fixed or scientific, whichever is shorter (fixed on a tie).
template <typename Float> char* shortest(char* first, Float value) {
    // NaN equals nothing, itself included, so the read-back test in the loop below could not
    // succeed for it.
    if (std::isnan(value))
        return std::strcpy(first, std::signbit(value) ? "-nan" : "nan") + (std::signbit(value) ? 4 : 3);
    if (std::isinf(value))
        return std::strcpy(first, value < 0 ? "-inf" : "inf") + (value < 0 ? 4 : 3);
    char scientific[kNumberTextSize];
    // Significant digits that always suffice to read a float or double back. The precision counts
    // digits after the point, so it stops one short of this.
    constexpr int kMaxDigits = sizeof(Float) == 4 ? 9 : 17;
    for (int precision = 0; precision < kMaxDigits; ++precision) {
        std::snprintf(scientific, sizeof scientific, "%.*e", precision, static_cast<double>(value));
        if (parse(scientific, nullptr, Float{}) == value)
            break;
    }
    // "-d.ddde+XX" into sign, digits and exponent.
    const char* p = scientific;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    std::string digits;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            digits += *p;
    const int exponent = std::atoi(p + 1);
    const int count = static_cast<int>(digits.size());
    if (count == 1 && digits[0] == '0') {
        std::string zero = negative ? "-0" : "0";
        return std::strcpy(first, zero.c_str()) + zero.size();
    }

    std::string fixed = negative ? "-" : "";
    if (exponent >= 0) {
        // The digits end at or before the units place, so the value is whole: 1500 has digits "15"
        // and exponent 3, and 2 <= 4.
        if (count <= exponent + 1) {
            // A whole number is written with its exact digits, not the shortest ones padded with zeros.
            char whole[512];
            // The sign is already in `fixed`, hence fabs. The largest double has 309 digits before
            // the point, which fit.
            std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
            fixed += whole;
        } else {
            // For 12.5 the digits are "125" and the exponent is 1, so two digits go before the
            // point.
            fixed += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                     digits.substr(static_cast<std::size_t>(exponent + 1));
        }
    } else {
        // For 0.05 the exponent is -2, which puts one zero between the point and the 5.
        fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    std::string sci = negative ? "-" : "";
    sci += digits.substr(0, 1);
    if (count > 1)
        sci += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    sci += tail;
    // 100000 becomes "1e+05", being one character shorter, while 1500 stays fixed. The copy below
    // adds no terminating zero, so callers must use the returned end.
    const std::string& chosen = sci.size() < fixed.size() ? sci : fixed;
    std::memcpy(first, chosen.data(), chosen.size());
    return first + chosen.size();
}

// strtod's extras that from_chars refuses: leading space, '+', hexadecimal.
template <typename Float> bool readWhole(std::string_view text, Float& out) {
    if (text.empty() || text.size() >= kNumberTextSize * 4)
        return false;
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    const char* body = copy.c_str() + (copy[0] == '-' ? 1 : 0);
    if (!(std::isdigit(static_cast<unsigned char>(*body)) || *body == '.' || *body == 'i' || *body == 'I' ||
          *body == 'n' || *body == 'N'))
        return false;
    if (copy.find_first_of("xX") != std::string::npos)
        return false;
    char* end = nullptr;
    // A successful strtod leaves errno alone, so an old ERANGE would refuse a good number.
    errno = 0;
    const Float value = parse(copy.c_str(), &end, Float{});
    // Refuses trailing characters and values out of range such as "1e999"; `out` is unchanged on
    // each false return.
    if (end != copy.c_str() + copy.size() || errno == ERANGE)
        return false;
    out = value;
    return true;
}

} // namespace

char* writeShortest(char* first, double value) {
    return shortest(first, value);
}

char* writeShortest(char* first, float value) {
    return shortest(first, value);
}

bool readNumber(std::string_view text, double& out) {
    return readWhole(text, out);
}

bool readNumber(std::string_view text, float& out) {
    return readWhole(text, out);
}

} // namespace stage
