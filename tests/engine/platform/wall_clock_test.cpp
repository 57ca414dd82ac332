/*
 * Checks the calendar side of the clock: parsing a moment from text, turning one into a stamp for
 * file names, and swapping the shared clock for a fixed one and back.
 */
#include "engine/platform/wall_clock.h"

#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WallClock, ReadsOnlyWholeValidMoments) {
    EXPECT_EQ(stage::parseCalendarTime("2027-01-01T12:00:00"), (stage::CalendarTime{2027, 1, 1, 12, 0, 0}));
    EXPECT_EQ(stage::parseCalendarTime("2028-02-29T23:59:59"),
              (stage::CalendarTime{2028, 2, 29, 23, 59, 59}));
    // The length alone does not decide: "+027" fills the four places of the year but is not all
    // digits. 2027 is no leap year, so its 29 February fails where that of 2028 passes.
    for (const char* bad :
         {"", "2027-01-01", "2027-01-01 12:00:00", "2027-13-01T00:00:00", "2027-02-29T00:00:00",
          "2027-04-31T00:00:00", "2027-01-01T24:00:00", "2027-01-01T12:60:00", "2027-1-01T12:00:00",
          "2027-01-01T12:00:00Z", "+027-01-01T12:00:00", "0000-01-01T12:00:00"})
        EXPECT_FALSE(stage::parseCalendarTime(bad)) << bad;
}

TEST(WallClock, StampsSortByTimeAndSuitFileNames) {
    EXPECT_EQ(stage::fileNameStamp({2027, 1, 2, 3, 4, 5}), "2027-01-02 03-04-05");
    // Zero padding makes text order match time order; unpadded, hour 3 would sort after hour 10.
    EXPECT_LT(stage::fileNameStamp({2027, 1, 2, 3, 4, 5}), stage::fileNameStamp({2027, 1, 2, 10, 0, 0}));
    EXPECT_EQ(stage::fileNameStamp({2027, 12, 31, 23, 59, 59}).find_first_of(":/\\"), std::string::npos);
}

TEST(WallClock, TheBuiltInClockStandsStillAndAnInstalledOneTakesOver) {
    stage::Engine engine;
    const stage::CalendarTime first = stage::WallClock::shared().now();
    EXPECT_EQ(first, stage::CalendarTime{});
    EXPECT_EQ(stage::WallClock::shared().now(), first);
    stage::FixedWallClock fixed({2030, 5, 6, 7, 8, 9});
    stage::WallClock::setShared(&fixed);
    EXPECT_EQ(stage::WallClock::shared().now(), (stage::CalendarTime{2030, 5, 6, 7, 8, 9}));
    // The clock is installed by pointer and fixed is a local, so it must be taken out before the
    // test returns.
    stage::WallClock::setShared(nullptr);
    EXPECT_EQ(stage::WallClock::shared().now(), first);
    // The system's clock gives a moment of the calendar.
    const stage::CalendarTime now = stage::SystemWallClock().now();
    EXPECT_GE(now.year, 2024);
    // A second of 60 is allowed for a leap second.
    EXPECT_TRUE(now.month >= 1 && now.month <= 12 && now.day >= 1 && now.day <= 31 && now.hour <= 23 &&
                now.minute <= 59 && now.second <= 60);
}

} // namespace
