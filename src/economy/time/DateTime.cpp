/*
 * Represents a local date-time as a count of ticks since the start of year 1 on the clock face,
 * with no zone attached. Parts become ticks in FromParts and ticks become parts in civil(), both
 * using the chrono calendar. Now() reads the device clock unless a replacement source is set.
 */
#include "economy/time/DateTime.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

namespace economy {

namespace chr = std::chrono;

namespace {

using TickSpan = chr::duration<std::int64_t, std::ratio<1, DateTime::TicksPerSecond>>;
using LocalTicks = chr::local_time<TickSpan>;

// Ties the two tick constants together; if they disagreed, day arithmetic and calendar conversion
// would drift apart.
static_assert(TickSpan(DateTime::TicksPerDay) == chr::days(1));

// Tick 0: 0001-01-01 00:00 of the local clock face.
constexpr chr::local_days kYearOne{chr::year{1} / chr::January / 1};

LocalTicks localTime(std::int64_t ticks) { return kYearOne + TickSpan(ticks); }
std::int64_t ticksOf(LocalTicks t) { return (t - kYearOne).count(); }

DateTime::NowSource& nowSource() {
    static DateTime::NowSource source;
    return source;
}

} // namespace

// Days are added to the first of the month, which always exists: 2023, month 2, day 31 gives 3
// March, and day 0 gives the last day of the month before. Time parts are added likewise, so hour
// 25 is 01:00 the next day.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // Months and days past their range carry over, as in plain arithmetic (month 13 is next January).
    const chr::year_month ym = chr::year{year} / chr::January + chr::months(month - 1);
    const chr::local_days date = chr::local_days(ym / 1) + chr::days(day - 1);
    const auto time = chr::hours(hour) + chr::minutes(minute) + chr::seconds(second) + chr::milliseconds(millisecond);
    return DateTime(ticksOf(date + chr::duration_cast<TickSpan>(time)));
}

DateTime DateTime::Now() {
    // An empty source means the device clock.
    if (const auto& source = nowSource()) return source();
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    const std::time_t seconds = ts.tv_sec;
    ::localtime_r(&seconds, &local);
    // The broken-down time has whole seconds only, so the fraction is added back in ticks of 100
    // ns: 123456789 ns adds 1234567.
    return DateTime(FromLocalTm(local).ticks_ + ts.tv_nsec / 100);
}

DateTime DateTime::FromLocalTm(const std::tm& local) {
    // The C structure counts years from 1900 and months from 0.
    return FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

void DateTime::SetNowSource(NowSource source) { nowSource() = std::move(source); }

DateTime::Civil DateTime::civil() const {
    const LocalTicks t = localTime(ticks_);
    // Floor, not truncation, so the time of day left over is never negative, even for ticks before
    // year 1.
    const chr::local_days date = chr::floor<chr::days>(t);
    const chr::year_month_day ymd{date};
    const chr::hh_mm_ss<TickSpan> clock{t - date};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count()),
            static_cast<int>(chr::duration_cast<chr::milliseconds>(clock.subseconds()).count())};
}

int DateTime::Year() const { return civil().year; }
int DateTime::Month() const { return civil().month; }
int DateTime::Day() const { return civil().day; }
int DateTime::Hour() const { return civil().hour; }
int DateTime::Minute() const { return civil().minute; }
int DateTime::Second() const { return civil().second; }
int DateTime::Millisecond() const { return civil().millisecond; }

bool DateTime::SameDate(DateTime other) const {
    return chr::floor<chr::days>(localTime(ticks_)) == chr::floor<chr::days>(localTime(other.ticks_));
}

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN and infinity have no usable rounded value, so the time is returned unchanged.
    if (!std::isfinite(seconds)) return *this;
    return DateTime(ticks_ + std::llround(seconds * static_cast<double>(TicksPerSecond)));
}

// The difference is between clock faces: 01:00 to 04:00 is 10800 seconds even when the clocks
// changed in between. It is negative when `earlier` is the later one.
double DateTime::SecondsSince(DateTime earlier) const {
    return chr::duration<double>(TickSpan(ticks_ - earlier.ticks_)).count();
}

// Counts full 24-hour spans, cut toward zero, not calendar days: 23:00 to 01:00 the next day is 0,
// and 36 hours backwards is -1.
std::int64_t DateTime::WholeDaysSince(DateTime earlier) const {
    return chr::duration_cast<chr::days>(TickSpan(ticks_ - earlier.ticks_)).count();
}

std::string DateTime::ToString() const {
    const Civil c = civil();
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
}

} // namespace economy
