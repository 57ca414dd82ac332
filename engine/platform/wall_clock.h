#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace stage {

// A moment of the calendar, local time.
struct CalendarTime {
    int year = 2027;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 12;
    int minute = 0;
    int second = 0;
    bool operator==(const CalendarTime&) const = default;
};

// "2027-01-01T12:00:00"; nothing for text of another form or a moment that cannot be.
std::optional<CalendarTime> parseCalendarTime(std::string_view text);
// "2027-01-01 12-00-00": sorts by time and is a valid file name everywhere.
std::string fileNameStamp(const CalendarTime& time);

// The date and time of day, for what the player keeps (a photo's name). The game's logic never reads
// it: its time is the frames'. The desktop and the browser install the system's clock; tests and
// headless runs keep the built-in one, which always gives the same moment, so runs repeat.
class WallClock {
public:
    virtual ~WallClock() = default;

    virtual CalendarTime now() = 0;

    // The clock the game uses: the one installed last, or the built-in fixed clock.
    static WallClock& shared();
    // Not owned; null puts the built-in clock back.
    static void setShared(WallClock* clock);
};

// Always the moment it was given (by default 2027-01-01 12:00:00).
class FixedWallClock final : public WallClock {
public:
    FixedWallClock() = default;
    explicit FixedWallClock(CalendarTime time) : m_time(time) {}

    CalendarTime now() override { return m_time; }
    void set(CalendarTime time) { m_time = time; }

private:
    CalendarTime m_time;
};

// The system's local time.
class SystemWallClock final : public WallClock {
public:
    CalendarTime now() override;
};

} // namespace stage
