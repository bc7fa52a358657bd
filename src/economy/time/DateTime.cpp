#include "economy/time/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace economy {

namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDays = 719'162;

DateTime::NowSource& nowSource() {
    static DateTime::NowSource source;
    return source;
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

} // namespace

// Howard Hinnant's civil-calendar algorithms.
std::int64_t DaysFromCivil(int year, int month, int day) {
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + doe - 719'468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    const std::int64_t z = days + 719'468;
    const std::int64_t era = floorDiv(z, 146'097);
    const std::int64_t doe = z - era * 146'097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const std::int64_t days = DaysFromCivil(year, month, day) + kEpochDays;
    const std::int64_t seconds = (static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second;
    return DateTime(days * TicksPerDay + seconds * TicksPerSecond + millisecond * TicksPerMillisecond);
}

DateTime DateTime::Now() {
    if (const auto& source = nowSource()) return source();
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    const std::time_t seconds = ts.tv_sec;
    ::localtime_r(&seconds, &local);
    const DateTime whole = FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                     local.tm_min, local.tm_sec);
    return DateTime(whole.ticks_ + ts.tv_nsec / 100);
}

void DateTime::SetNowSource(NowSource source) { nowSource() = std::move(source); }

DateTime::Civil DateTime::civil() const {
    Civil c{};
    CivilFromDays(floorDiv(ticks_, TicksPerDay) - kEpochDays, c.year, c.month, c.day);
    return c;
}

int DateTime::Year() const { return civil().year; }
int DateTime::Month() const { return civil().month; }
int DateTime::Day() const { return civil().day; }

namespace {
std::int64_t timeOfDay(std::int64_t ticks) {
    return ticks - floorDiv(ticks, DateTime::TicksPerDay) * DateTime::TicksPerDay;
}
} // namespace

int DateTime::Hour() const { return static_cast<int>(timeOfDay(ticks_) / (TicksPerSecond * 3600)); }
int DateTime::Minute() const { return static_cast<int>(timeOfDay(ticks_) / (TicksPerSecond * 60) % 60); }
int DateTime::Second() const { return static_cast<int>(timeOfDay(ticks_) / TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(timeOfDay(ticks_) / TicksPerMillisecond % 1000); }

bool DateTime::SameDate(DateTime other) const {
    return floorDiv(ticks_, TicksPerDay) == floorDiv(other.ticks_, TicksPerDay);
}

DateTime DateTime::AddSeconds(double seconds) const {
    if (!std::isfinite(seconds)) return *this;
    return DateTime(ticks_ + std::llround(seconds * static_cast<double>(TicksPerSecond)));
}

double DateTime::SecondsSince(DateTime earlier) const {
    return static_cast<double>(ticks_ - earlier.ticks_) / static_cast<double>(TicksPerSecond);
}

std::int64_t DateTime::WholeDaysSince(DateTime earlier) const { return (ticks_ - earlier.ticks_) / TicksPerDay; }

std::string DateTime::ToString() const {
    const Civil c = civil();
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", c.year, c.month, c.day, Hour(), Minute(),
                  Second(), Millisecond());
    return buf;
}

} // namespace economy
