// The day rule both sides count daily limits by: days of the server's configured zone, given as
// minutes east of UTC (480 = UTC+8), which the login answer carries as `utcOffsetMinutes`.
#pragma once

#include <cstdint>

namespace protocol {

inline constexpr std::int64_t kDayMs = 86'400'000;
inline constexpr int kDefaultUtcOffsetMinutes = 480;
// Real zones lie within UTC-12..UTC+14.
inline constexpr int kMinUtcOffsetMinutes = -12 * 60;
inline constexpr int kMaxUtcOffsetMinutes = 14 * 60;
constexpr bool IsUtcOffset(int minutes) { return minutes >= kMinUtcOffsetMinutes && minutes <= kMaxUtcOffsetMinutes; }

// Floor division: times before the zone's 1970-01-01 count negative days, not day 0.
constexpr std::int64_t DayIndex(std::int64_t epochMs, int utcOffsetMinutes) {
    const std::int64_t local = epochMs + std::int64_t{utcOffsetMinutes} * 60'000;
    std::int64_t d = local / kDayMs;
    if (local % kDayMs < 0) --d;
    return d;
}

// Epoch milliseconds of the first moment of day `day` in the zone.
constexpr std::int64_t DayStartMs(std::int64_t day, int utcOffsetMinutes) {
    return day * kDayMs - std::int64_t{utcOffsetMinutes} * 60'000;
}

constexpr std::int64_t StartOfDayMs(std::int64_t epochMs, int utcOffsetMinutes) {
    return DayStartMs(DayIndex(epochMs, utcOffsetMinutes), utcOffsetMinutes);
}

constexpr bool SameDay(std::int64_t aMs, std::int64_t bMs, int utcOffsetMinutes) {
    return DayIndex(aMs, utcOffsetMinutes) == DayIndex(bMs, utcOffsetMinutes);
}

} // namespace protocol
