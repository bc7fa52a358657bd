/*
 * Decides whether the player has entered a new day and, if so, rolls the daily counters and
 * streaks over. Times are converted to day numbers in the zone's offset and back to dates for
 * comparison. The stored entry time is the only marker of the last rollover, so it changes only on
 * a first or new day.
 */
#include "economy/record/DayRollover.h"

#include "economy/time/mTools.h"
#include "protocol/Day.h"

namespace economy {

namespace {

const DateTime kEpoch = DateTime::FromParts(1970, 1, 1);

} // namespace

int DayZone::OffsetAt(std::int64_t millis) const {
    if (utcOffsetMinutes) return *utcOffsetMinutes;
    const std::int64_t localMillis = (mTools::GetTimeMillisToLocal(millis).Ticks() - kEpoch.Ticks()) / DateTime::TicksPerMillisecond;
    // Local time eight hours ahead differs by 28,800,000 ms, which gives 480 minutes.
    return static_cast<int>((localMillis - millis) / 60'000);
}

std::int64_t DayZone::DayOfMillis(std::int64_t millis) const { return protocol::DayIndex(millis, OffsetAt(millis)); }

std::int64_t DayZone::DayOf(DateTime local) const { return DayOfMillis(mTools::ConvertDateTime(local)); }

DateTime DayZone::DateOfDay(std::int64_t day) { return kEpoch.AddMilliseconds(day * protocol::kDayMs); }

DayChange CheckNewDay(UserInfo& user, DateTime now, const DayZone& zone, int signDayLeastNum,
                      const std::function<void()>& gardenNewDayOrders) {
    if (user.firstEnterGameDayTime == 0) {
        user.firstEnterGameDayTime = now.Ticks();
        return DayChange::FirstDay;
    }
    // Copied before the stamp is overwritten, because the gap below needs the old time.
    const DateTime storedAt(user.firstEnterGameDayTime);
    const DateTime stored = DayZone::DateOfDay(zone.DayOf(storedAt));
    const DateTime today = DayZone::DateOfDay(zone.DayOf(now));
    if (stored.Month() == today.Month() && stored.Day() == today.Day()) return DayChange::SameDay;

    user.firstEnterGameDayTime = now.Ticks();
    if (gardenNewDayOrders) gardenNewDayOrders();
    user.wormDayNum = 0;
    user.waterDayNum = 0;
    user.treeRedPackgeDayNum = 0;
    user.orderRewardDayDic.Clear();
    // Overwrites: coupons of an older box that was never collected are gone.
    user.boxRedPackageNum_before = user.boxRedPackageNum_cur;
    user.boxRedPackageNum_cur = 0;
    // Whole days elapsed, not calendar days: 10:00 on the 5th to 09:00 on the 7th is one.
    const std::int64_t gap = now.WholeDaysSince(storedAt);
    // From 23:00 to 01:00 the gap is 0 although the day changed, so both 0 and 1 continue the
    // streak.
    if (gap > 1) {
        user.completeSignContinuityDay = 0;
    } else {
        user.loginGameContinueDay += 1;
        // Judges the day just ended, so it must run before the count is cleared below.
        if (user.completeWaterOrWormNumDay < signDayLeastNum) user.completeSignContinuityDay = 0;
    }
    user.completeWaterOrWormNumDay = 0;
    return DayChange::NewDay;
}

} // namespace economy
