/*
 * Pins down the tick-based DateTime and the mTools conversions between it and milliseconds since
 * 1970 in UTC. The calendar tests work on parts and ticks alone, while the conversions depend on
 * the time zone in force, so their tests set one first. Wire values go out through
 * GetTimeMillisToLocal and back through ConvertDateTime, which must return the same number. The
 * current time comes from a replaceable source, with the device clock when none is set.
 */
#include "EconomyFixture.h"

#include "economy/time/DateTime.h"
#include "economy/time/mTools.h"

#include <chrono>

using economy::DateTime;
using economy::mTools;

namespace {
// Milliseconds since 1970-01-01 00:00 UTC of a UTC midnight.
std::int64_t utcMidnightMs(std::chrono::year_month_day date) {
    // sys_days counts days in UTC whatever zone a test has set, which keeps the expected value
    // independent of the conversion being tested. For 2026-01-15 it gives 20468 days, or
    // 1768435200000 ms.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::sys_days(date).time_since_epoch()).count();
}
} // namespace

TEST(DateTimeTest, TicksMatchTheRecordEncoding) {
    // 1970-01-01 is 621355968000000000 ticks after 0001-01-01 in this encoding.
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1).Ticks(), 621'355'968'000'000'000LL);
    EXPECT_EQ(DateTime::FromParts(1, 1, 1).Ticks(), 0);
    const DateTime t = DateTime::FromParts(2024, 2, 29, 23, 59, 58, 125);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 23);
    EXPECT_EQ(t.Minute(), 59);
    EXPECT_EQ(t.Second(), 58);
    EXPECT_EQ(t.Millisecond(), 125);
    // Two seconds from 23:59:58.125 carry through minute, hour, day and month at once, and the 125
    // ms must survive.
    const DateTime next = t.AddSeconds(2.0);
    EXPECT_EQ(next.Month(), 3);
    EXPECT_EQ(next.Day(), 1);
    EXPECT_EQ(next.ToString(), "2024-03-01 00:00:00.125");
}

TEST(DateTimeTest, WholeDaysDropTheFraction) {
    const DateTime fifth = DateTime::FromParts(2026, 3, 5, 10, 0, 0);
    // 47 hours have passed, which is one whole day even though the calendar dates are two apart.
    EXPECT_EQ(DateTime::FromParts(2026, 3, 7, 9, 0, 0).WholeDaysSince(fifth), 1);
    EXPECT_EQ(DateTime::FromParts(2026, 3, 7, 10, 0, 0).WholeDaysSince(fifth), 2);
    EXPECT_EQ(DateTime::FromParts(2026, 3, 5, 23, 59, 59).WholeDaysSince(fifth), 0);
    EXPECT_TRUE(DateTime::FromParts(2026, 3, 5, 0, 0, 0).SameDate(DateTime::FromParts(2026, 3, 5, 23, 59, 59)));
    EXPECT_FALSE(DateTime::FromParts(2026, 3, 5).SameDate(DateTime::FromParts(2027, 3, 5)));
    EXPECT_DOUBLE_EQ(DateTime::FromParts(2026, 3, 5, 10, 0, 15).SecondsSince(fifth), 15.0);
}

TEST(DateTimeTest, LeapYearsFollowTheGregorianRules) {
    struct Case {
        int year, month, day;
        std::int64_t ticks;
    };
    // Tick counts of the record encoding (the platform's date-time ticks) for these dates.
    const Case cases[] = {
        {2000, 2, 29, 630'873'792'000'000'000LL},    // divisible by 400: leap
        {1900, 3, 1, 599'317'056'000'000'000LL},     // divisible by 100 only: no 29 February
        {2100, 2, 28, 662'430'528'000'000'000LL},
        {1601, 1, 1, 504'911'232'000'000'000LL},
        {1, 12, 31, 314'496'000'000'000LL},          // year 1 is no leap year
        {9999, 12, 31, 3'155'378'112'000'000'000LL},
    };
    for (const auto& c : cases) {
        const DateTime t = DateTime::FromParts(c.year, c.month, c.day);
        EXPECT_EQ(t.Ticks(), c.ticks) << c.year;
        EXPECT_EQ(DateTime(c.ticks).Year(), c.year);
        EXPECT_EQ(DateTime(c.ticks).Month(), c.month);
        EXPECT_EQ(DateTime(c.ticks).Day(), c.day);
    }
    EXPECT_EQ(DateTime::FromParts(1900, 2, 28).AddSeconds(86'400).Month(), 3);
    EXPECT_EQ(DateTime::FromParts(2000, 2, 28).AddSeconds(86'400).Day(), 29);
    // Sixty days from 31 December: 31 lead to 31 January and 29 more to 29 February. Without the
    // leap day the result would be 1 March.
    EXPECT_EQ(DateTime::FromParts(2023, 12, 31).AddSeconds(86'400 * 60.0).ToString(), "2024-02-29 00:00:00.000");
}

TEST(DateTimeTest, TheEndsOfTheRangeAndOutOfRangeParts) {
    EXPECT_EQ(DateTime(0).ToString(), "0001-01-01 00:00:00.000");
    EXPECT_EQ(DateTime(3'155'378'975'999'999'999LL).ToString(), "9999-12-31 23:59:59.999");
    // Before tick 0 the calendar goes on backwards (a bad stored value still reads as a date).
    EXPECT_EQ(DateTime(-1).ToString(), "0000-12-31 23:59:59.999");
    // Dividing ticks by the length of a day with truncation would put -1 and 0 on the same day, so
    // the date has to round down.
    EXPECT_FALSE(DateTime(-1).SameDate(DateTime(0)));
    // Parts past their range carry over.
    EXPECT_EQ(DateTime::FromParts(2026, 1, 32), DateTime::FromParts(2026, 2, 1));
    EXPECT_EQ(DateTime::FromParts(2026, 3, 0), DateTime::FromParts(2026, 2, 28));
    EXPECT_EQ(DateTime::FromParts(2026, 13, 1), DateTime::FromParts(2027, 1, 1));
    EXPECT_EQ(DateTime::FromParts(2026, 3, 5, 24, 0, 0), DateTime::FromParts(2026, 3, 6));
    // Whole days round toward zero both ways.
    const DateTime noon = DateTime::FromParts(2026, 3, 5, 12, 0, 0);
    // The difference is -47 hours, which rounding down would turn into -2; in the next check it
    // would turn -1 hour into -1 instead of 0.
    EXPECT_EQ(DateTime::FromParts(2026, 3, 3, 13, 0, 0).WholeDaysSince(noon), -1);
    EXPECT_EQ(DateTime::FromParts(2026, 3, 5, 11, 0, 0).WholeDaysSince(noon), 0);
}

TEST(MToolsTest, NegativeAndEpochMillisecondsInUtc) {
    SetTimeZone("UTC0");
    struct Case {
        std::int64_t ms;
        const char* local;
    };
    const Case cases[] = {
        {0, "1970-01-01 00:00:00.000"},
        {-1, "1969-12-31 23:59:59.999"},
        {-1'000, "1969-12-31 23:59:59.000"},
        {-1'001, "1969-12-31 23:59:58.999"},
        {-86'400'000, "1969-12-31 00:00:00.000"},
        {951'782'400'000LL, "2000-02-29 00:00:00.000"},
        {-62'135'596'800'000LL, "0001-01-01 00:00:00.000"},  // the record encoding's tick 0
        {253'402'300'799'999LL, "9999-12-31 23:59:59.999"},
    };
    // Values below zero need rounding down to the second: -1'001 is second -2 plus 999 ms, hence
    // 23:59:58.999.
    for (const auto& c : cases) {
        EXPECT_EQ(mTools::GetTimeMillisToLocal(c.ms).ToString(), c.local) << c.ms;
        EXPECT_EQ(mTools::ConvertDateTime(mTools::GetTimeMillisToLocal(c.ms)), c.ms) << c.ms;
    }
    EXPECT_EQ(mTools::GetTimeMillisToLocal(-62'135'596'800'000LL).Ticks(), 0);
    // Goes back to UTC+8, so a later test that sets no zone is not left in UTC.
    SetTimeZone("CST-8");
}

TEST(MToolsTest, WireMillisecondsToLocalTimeAndBack) {
    SetTimeZone("CST-8");
    EXPECT_EQ(mTools::GetTimeMillisToLocal(0), DateTime::FromParts(1970, 1, 1, 8, 0, 0));
    EXPECT_EQ(mTools::GetTimeMillisToLocal(-1), DateTime::FromParts(1970, 1, 1, 7, 59, 59, 999));
    const std::int64_t cases[] = {0, 1, -1, 1'767'225'600'123LL, 1'800'000'000'999LL, -86'400'001LL};
    for (std::int64_t ms : cases) EXPECT_EQ(mTools::ConvertDateTime(mTools::GetTimeMillisToLocal(ms)), ms) << ms;
}

TEST(MToolsTest, DaylightSavingUsesTheOffsetOfTheInstant) {
    // The string means UTC+1, and UTC+2 from the last Sunday of March to the last Sunday of
    // October. UTC midnight is therefore 01:00 in January and 02:00 in July, and a fixed offset
    // would fail one of the two.
    SetTimeZone("CET-1CEST,M3.5.0,M10.5.0/3");
    using namespace std::chrono;
    const std::int64_t winter = utcMidnightMs(2026y / January / 15);
    const std::int64_t summer = utcMidnightMs(2026y / July / 15);
    EXPECT_EQ(mTools::GetTimeMillisToLocal(winter).Hour(), 1);
    EXPECT_EQ(mTools::GetTimeMillisToLocal(summer).Hour(), 2);
    EXPECT_EQ(mTools::ConvertDateTime(mTools::GetTimeMillisToLocal(summer)), summer);
    SetTimeZone("CST-8");
}

TEST_F(EconomyTest, NowFollowsTheSourceAndTheDeviceClockWithout) {
    EXPECT_EQ(DateTime::Now(), DateTime::FromParts(2026, 3, 5, 10, 0, 0));
    DateTime::SetNowSource({});
    const DateTime device = DateTime::Now();
    const std::int64_t wall = static_cast<std::int64_t>(std::time(nullptr)) * 1000;
    // std::time drops the fraction of the second, so nearly a second of difference is normal even
    // for readings taken together; 2000 ms leaves room for that.
    EXPECT_NEAR(static_cast<double>(mTools::ConvertDateTime(device)), static_cast<double>(wall), 2000.0);
}
