// Local date-times as tick counts: the game's one time type.
//
// A DateTime counts 100 ns ticks since 0001-01-01 00:00 on the device's local clock face (the player
// record's encoding; 0 means "never"). Calendar parts come from <chrono>'s proleptic Gregorian
// calendar applied to the count alone, so no locale or time zone is involved here; the zone only
// enters through Now() and mTools' wire conversions. Now() is the device clock, replaceable
// process-wide for tests.
#pragma once

#include <compare>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

namespace economy {

class DateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
    // Fields past their range carry over (day 32 of January is 1 February); the year is within
    // -32767..32767.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    // The clock face of a broken-down local time (the C library's), to the second.
    static DateTime FromLocalTm(const std::tm& local);

    // The device's local time (or the source set for tests).
    static DateTime Now();
    using NowSource = std::function<DateTime()>;
    // Replaces the device clock; an empty source restores it. Main thread only.
    static void SetNowSource(NowSource source);

    constexpr std::int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // Same year, month and day.
    bool SameDate(DateTime other) const;

    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(std::int64_t ms) const { return DateTime(ticks_ + ms * TicksPerMillisecond); }
    // (this - earlier) in seconds; negative when `earlier` is later.
    double SecondsSince(DateTime earlier) const;
    // Whole days from `earlier` to this, the fraction dropped (toward zero).
    std::int64_t WholeDaysSince(DateTime earlier) const;

    // "2026-03-05 10:00:00.000", for logs.
    std::string ToString() const;

    friend constexpr auto operator<=>(DateTime a, DateTime b) = default;

private:
    struct Civil {
        int year, month, day, hour, minute, second, millisecond;
    };
    Civil civil() const;
    std::int64_t ticks_ = 0;
};

} // namespace economy
