// The player record's day rollover, run by the garden model's order check while the controller
// follows the server clock (GameMgr::hasSerTime); `now` is GameMgr::NowTime().
//
// Days are compared by month and day of the month only: the same date one year later counts as the
// same day. The garden's own new-day order steps and the closing save belong to the garden model.
#pragma once

#include "economy/record/UserInfo.h"
#include "economy/time/DateTime.h"

#include <functional>

namespace economy {

enum class DayChange {
    FirstDay,  // no day was recorded yet: now is recorded, nothing else changes
    SameDay,
    NewDay,    // the counters were reset; the caller continues with its order cool-down and save
};

// `signDayLeastNum`: GameDataConfig::signDayCompleteWaterOrWormLeastNum. `gardenNewDayOrders` runs
// right after the new day is recorded, before the daily counters reset (may be empty).
DayChange CheckNewDay(UserInfo& user, DateTime now, int signDayLeastNum,
                      const std::function<void()>& gardenNewDayOrders = {});

} // namespace economy
