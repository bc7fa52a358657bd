// Days as the server counts them, and the player record's day rollover.
//
// DayZone: the server's day zone (the login answer's utcOffsetMinutes). Every day rule of the
// client (the record's rollover, the daily withdrawal limits) compares dates on the clock face of
// that offset; before the first login answer it is the device's own zone.
//
// Rollover: run by the garden model's order check while the controller follows the server clock
// (GameMgr::hasSerTime); `now` is GameMgr::NowTime(). Days are compared by month and day of the
// month only: the same date one year later counts as the same day. The garden's own new-day order
// steps and the closing save belong to the garden model.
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

    // The clock face in this zone of the device-local date-time `local`.
    DateTime Face(DateTime local) const;
    // The clock face in this zone of `millis` after the epoch.
    DateTime FaceOfMillis(std::int64_t millis) const;
    // Same year, month and day in this zone.
    bool SameDate(DateTime localA, DateTime localB) const { return Face(localA).SameDate(Face(localB)); }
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
