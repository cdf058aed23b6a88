#include "platform/local_time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace qv::platform {

LocalTime SystemLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

LocalTime AddSeconds(const LocalTime& time, std::int64_t seconds)
{
    using namespace std::chrono;
    const sys_days date{year{time.year} / time.month / time.day};
    const auto point = sys_seconds{date} + hours{time.hour} + minutes{time.minute} + std::chrono::seconds{time.second} +
                       std::chrono::seconds{seconds};
    const auto day = floor<days>(point);
    const year_month_day ymd{day};
    const hh_mm_ss hms{point - day};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(hms.hours().count()),
            static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count())};
}

std::string DateTimeText(const LocalTime& time)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
    return text;
}

}  // namespace qv::platform
