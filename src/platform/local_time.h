#pragma once
// Local date and time for status lines, logs, reports and capture times. The program reads the
// machine's clock (event_loop.h, EventLoop::LocalNow); tests get a fixed date that runs on with
// the virtual clock.

#include <cstdint>
#include <string>

namespace qv::platform {

struct LocalTime {
    int year = 2000;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;  // 0 to 999
    bool operator==(const LocalTime&) const = default;
};

// The machine's local date and time, to the millisecond.
LocalTime SystemLocalTime();

// `time` moved on by `seconds` or `milliseconds`, across days, months and years.
LocalTime AddSeconds(const LocalTime& time, std::int64_t seconds);
LocalTime AddMilliseconds(const LocalTime& time, std::int64_t milliseconds);

// 0 for Sunday to 6 for Saturday.
int DayOfWeek(const LocalTime& time);

// The date and time as the tool shows them, whatever the machine's locale:
// "2026/12/14 05:39:25" (year/month/day, 24-hour time with seconds).
std::string DateTimeText(const LocalTime& time);

}  // namespace qv::platform
