/*
 * Reads the wall clock as local calendar fields, shifts such fields by a span through std::chrono
 * calendar arithmetic, and derives a weekday and a fixed-width text from them. The shifting treats
 * the fields as a plain civil time with no zone.
 */
#include "platform/local_time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace qv::platform {

LocalTime SystemLocalTime()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm tm{};
    localtime_r(&now.tv_sec, &tm);
    // Nanoseconds are truncated to milliseconds: 999'999'999 ns gives 999.
    return {tm.tm_year + 1900, tm.tm_mon + 1,  tm.tm_mday, tm.tm_hour,
            tm.tm_min,         tm.tm_sec, static_cast<int>(now.tv_nsec / 1'000'000)};
}

LocalTime AddSeconds(const LocalTime& time, std::int64_t seconds) { return AddMilliseconds(time, seconds * 1000); }

LocalTime AddMilliseconds(const LocalTime& time, std::int64_t milliseconds)
{
    using namespace std::chrono;
    const sys_days date{year{time.year} / time.month / time.day};
    // The millisecond sum may be negative or exceed a second; 23:59:59.900 plus 200 ms lands on
    // the next day at 00:00:00.100.
    const auto point = sys_time<std::chrono::milliseconds>{date} + hours{time.hour} + minutes{time.minute} +
                       seconds{time.second} + std::chrono::milliseconds{time.millisecond + milliseconds};
    // floor rounds toward earlier days, so a point before 1970 still gets its own day and a time
    // of day from 0.
    const auto day = floor<days>(point);
    const year_month_day ymd{day};
    const hh_mm_ss hms{point - day};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(hms.hours().count()),
            static_cast<int>(hms.minutes().count()),
            static_cast<int>(hms.seconds().count()),
            static_cast<int>(hms.subseconds().count())};
}

int DayOfWeek(const LocalTime& time)
{
    using namespace std::chrono;
    const weekday day{sys_days{year{time.year} / time.month / time.day}};
    // 0 stands for Sunday through 6 for Saturday.
    return static_cast<int>(day.c_encoding());
}

std::string DateTimeText(const LocalTime& time)
{
    char text[32];
    // A four-digit year needs 19 characters; snprintf cuts longer text to fit the 32 bytes.
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
    return text;
}

}  // namespace qv::platform
