// Days as the server counts them, and the player record's day rollover.
//
// DayZone: the server's day zone (the login answer's utcOffsetMinutes). Every day rule of the
// client (the record's rollover, the daily withdrawal limits) counts days with the protocol's day
// rule (protocol/Day.h) in that offset, as the server does; before the first login answer it is the
// device's own offset at each instant.
//
// Rollover: run only through economy::CheckDailyRollover (daily/SaveBoxDM.h), by the daily screens
// and the garden model's order check alike, while the controller follows the server clock
// (GameMgr::hasSerTime); `now` is GameMgr::NowTime(). Days are compared by month and day of the
// month only: the same date one year later counts as the same day. The garden's own new-day order
// steps run inside it.
#pragma once

#include "economy/record/UserInfo.h"
#include "economy/time/DateTime.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace economy {

struct DayZone {
    // Minutes east of UTC; none: the device's zone.
    std::optional<int> utcOffsetMinutes;

    // The offset in force at the instant `millis` after the epoch.
    int OffsetAt(std::int64_t millis) const;
    // The day (protocol::DayIndex) of an instant, and of a device-local date-time.
    std::int64_t DayOfMillis(std::int64_t millis) const;
    std::int64_t DayOf(DateTime local) const;
    // The calendar date of a day, as a DateTime at its midnight.
    static DateTime DateOfDay(std::int64_t day);
    bool SameDay(DateTime localA, DateTime localB) const { return DayOf(localA) == DayOf(localB); }
};

enum class DayChange {
    FirstDay,  // no day was recorded yet: now is recorded, nothing else changes
    SameDay,
    NewDay,    // the counters were reset; the caller continues with its order cool-down and save
};

// `signDayLeastNum`: GameDataConfig::signDayCompleteWaterOrWormLeastNum. `gardenNewDayOrders` runs
// right after the new day is recorded, before the daily counters reset (may be empty).
DayChange CheckNewDay(UserInfo& user, DateTime now, const DayZone& zone, int signDayLeastNum,
                      const std::function<void()>& gardenNewDayOrders = {});

} // namespace economy
