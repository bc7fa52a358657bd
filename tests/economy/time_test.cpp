#include "EconomyFixture.h"

#include "economy/time/DateTime.h"
#include "economy/time/mTools.h"

using economy::DateTime;
using economy::mTools;

namespace {
constexpr std::int64_t kMsPerDay = 86'400'000;
}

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
    const DateTime next = t.AddSeconds(2.0);
    EXPECT_EQ(next.Month(), 3);
    EXPECT_EQ(next.Day(), 1);
    EXPECT_EQ(next.ToString(), "2024-03-01 00:00:00.125");
}

TEST(DateTimeTest, WholeDaysDropTheFraction) {
    const DateTime fifth = DateTime::FromParts(2026, 3, 5, 10, 0, 0);
    EXPECT_EQ(DateTime::FromParts(2026, 3, 7, 9, 0, 0).WholeDaysSince(fifth), 1);
    EXPECT_EQ(DateTime::FromParts(2026, 3, 7, 10, 0, 0).WholeDaysSince(fifth), 2);
    EXPECT_EQ(DateTime::FromParts(2026, 3, 5, 23, 59, 59).WholeDaysSince(fifth), 0);
    EXPECT_TRUE(DateTime::FromParts(2026, 3, 5, 0, 0, 0).SameDate(DateTime::FromParts(2026, 3, 5, 23, 59, 59)));
    EXPECT_FALSE(DateTime::FromParts(2026, 3, 5).SameDate(DateTime::FromParts(2027, 3, 5)));
    EXPECT_DOUBLE_EQ(DateTime::FromParts(2026, 3, 5, 10, 0, 15).SecondsSince(fifth), 15.0);
}

TEST(MToolsTest, WireMillisecondsToLocalTimeAndBack) {
    SetTimeZone("CST-8");
    EXPECT_EQ(mTools::GetTimeMillisToLocal(0), DateTime::FromParts(1970, 1, 1, 8, 0, 0));
    EXPECT_EQ(mTools::GetTimeMillisToLocal(-1), DateTime::FromParts(1970, 1, 1, 7, 59, 59, 999));
    const std::int64_t cases[] = {0, 1, -1, 1'767'225'600'123LL, 1'800'000'000'999LL, -86'400'001LL};
    for (std::int64_t ms : cases) EXPECT_EQ(mTools::ConvertDateTime(mTools::GetTimeMillisToLocal(ms)), ms) << ms;
}

TEST(MToolsTest, DaylightSavingUsesTheOffsetOfTheInstant) {
    SetTimeZone("CET-1CEST,M3.5.0,M10.5.0/3");
    const std::int64_t winter = economy::DaysFromCivil(2026, 1, 15) * kMsPerDay;
    const std::int64_t summer = economy::DaysFromCivil(2026, 7, 15) * kMsPerDay;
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
    EXPECT_NEAR(static_cast<double>(mTools::ConvertDateTime(device)), static_cast<double>(wall), 2000.0);
}
