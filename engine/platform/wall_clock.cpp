/*
 * Parses and prints calendar moments and reads the system's local time. The parser checks the
 * length and punctuation first, then the fields, then their ranges.
 */
#include "engine/platform/wall_clock.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace stage {

namespace {

// Fails unless the whole text was used: "1x" parses a 1 but stops before the end.
bool number(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// 2000 is a leap year and 1900 is not: a century must divide by 400.
bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysIn(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : kDays[month - 1];
}

} // namespace

std::optional<CalendarTime> parseCalendarTime(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    CalendarTime t;
    if (!number(text.substr(0, 4), t.year) || !number(text.substr(5, 2), t.month) ||
        !number(text.substr(8, 2), t.day) || !number(text.substr(11, 2), t.hour) ||
        !number(text.substr(14, 2), t.minute) || !number(text.substr(17, 2), t.second))
        return std::nullopt;
    // The month's range is tested before daysIn uses it as an index into its table.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysIn(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

std::string fileNameStamp(const CalendarTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d-%02d-%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

CalendarTime SystemWallClock::now() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    // std::tm counts years from 1900 and months from 0, so 127 and 0 mean January 2027.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

} // namespace stage
