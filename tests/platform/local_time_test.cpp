/*
 * Checks the local-time helpers. DateTimeText gives fixed-width text, and AddSeconds and
 * AddMilliseconds carry through minutes, days, months and years in both directions. DayOfWeek
 * counts Sunday as 0. The VirtualEventLoop clock starts from a set local time and moves only when
 * it is advanced.
 */
#include "platform/local_time.h"

#include <gtest/gtest.h>

#include "platform/virtual_event_loop.h"

namespace qv::platform {
namespace {

TEST(LocalTime, TextIsYearMonthDayAndTimeWithSeconds)
{
    // Month, day, hour, minute and second are padded to two digits, so single digits still fill
    // two places.
    EXPECT_EQ(DateTimeText({2026, 12, 14, 5, 39, 25}), "2026/12/14 05:39:25");
    EXPECT_EQ(DateTimeText({2027, 1, 2, 23, 0, 9}), "2027/01/02 23:00:09");
}

TEST(LocalTime, AddSecondsCarriesAcrossDaysMonthsAndYears)
{
    struct Case {
        LocalTime from;
        std::int64_t seconds;
        LocalTime expected;
    };
    const Case cases[] = {
        {{2026, 12, 14, 5, 39, 25}, 0, {2026, 12, 14, 5, 39, 25}},
        {{2026, 12, 14, 5, 39, 25}, 35, {2026, 12, 14, 5, 40, 0}},
        {{2026, 12, 31, 23, 59, 59}, 1, {2027, 1, 1, 0, 0, 0}},
        {{2028, 2, 28, 23, 59, 59}, 1, {2028, 2, 29, 0, 0, 0}},  // leap year
        {{2027, 2, 28, 23, 59, 59}, 1, {2027, 3, 1, 0, 0, 0}},
        {{2026, 1, 1, 0, 0, 0}, -1, {2025, 12, 31, 23, 59, 59}},
        {{2026, 1, 1, 0, 0, 0}, 40LL * 86400, {2026, 2, 10, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTimeText(AddSeconds(c.from, c.seconds)), DateTimeText(c.expected)) << c.seconds;
}

TEST(LocalTime, VirtualLoopKeepsAFixedDateThatRunsWithItsClock)
{
    VirtualEventLoop loop;
    EXPECT_EQ(DateTimeText(loop.LocalNow()), "2026/12/14 05:39:25");
    // Advance counts milliseconds: 999 of them leave the shown second unchanged, and one more
    // carries into it.
    loop.Advance(999);
    EXPECT_EQ(DateTimeText(loop.LocalNow()), "2026/12/14 05:39:25");
    loop.Advance(1);
    EXPECT_EQ(DateTimeText(loop.LocalNow()), "2026/12/14 05:39:26");
    loop.SetLocalNow({2026, 12, 31, 23, 59, 59});
    // SetLocalNow replaces the clock's time. 1500 ms after the last second of a year, the text
    // shows the new year's first second, and the other 500 ms stay in the millisecond field.
    loop.Advance(1500);
    EXPECT_EQ(DateTimeText(loop.LocalNow()), "2027/01/01 00:00:00");
}

TEST(LocalTime, MillisecondsRunWithTheClockAndCarryIntoSeconds)
{
    VirtualEventLoop loop;
    loop.Advance(1999);
    EXPECT_EQ(loop.LocalNow(), (LocalTime{2026, 12, 14, 5, 39, 26, 999}));
    EXPECT_EQ(AddMilliseconds({2026, 12, 31, 23, 59, 59, 900}, 150), (LocalTime{2027, 1, 1, 0, 0, 0, 50}));
    EXPECT_EQ(AddMilliseconds({2026, 1, 1, 0, 0, 0, 0}, -1), (LocalTime{2025, 12, 31, 23, 59, 59, 999}));
    const LocalTime now = SystemLocalTime();
    EXPECT_GE(now.millisecond, 0);
    EXPECT_LE(now.millisecond, 999);
}

TEST(LocalTime, DayOfWeekCountsFromSunday)
{
    EXPECT_EQ(DayOfWeek({2026, 12, 14}), 1);  // a Monday
    EXPECT_EQ(DayOfWeek({2012, 11, 4}), 0);
    EXPECT_EQ(DayOfWeek({2028, 2, 29}), 2);
}

}  // namespace
}  // namespace qv::platform
