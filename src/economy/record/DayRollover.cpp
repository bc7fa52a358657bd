#include "economy/record/DayRollover.h"

#include "economy/time/mTools.h"

namespace economy {

DateTime DayZone::Face(DateTime local) const {
    if (!utcOffsetMinutes) return local;
    return FaceOfMillis(mTools::ConvertDateTime(local));
}

DateTime DayZone::FaceOfMillis(std::int64_t millis) const {
    if (!utcOffsetMinutes) return mTools::GetTimeMillisToLocal(millis);
    return DateTime::FromParts(1970, 1, 1).AddMilliseconds(millis + std::int64_t{*utcOffsetMinutes} * 60'000);
}

DayChange CheckNewDay(UserInfo& user, DateTime now, const DayZone& zone, int signDayLeastNum,
                      const std::function<void()>& gardenNewDayOrders) {
    if (user.firstEnterGameDayTime == 0) {
        user.firstEnterGameDayTime = now.Ticks();
        return DayChange::FirstDay;
    }
    const DateTime stored = zone.Face(DateTime(user.firstEnterGameDayTime));
    const DateTime today = zone.Face(now);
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
    const std::int64_t gap = today.WholeDaysSince(stored);
    if (gap > 1) {
        user.completeSignContinuityDay = 0;
    } else {
        user.loginGameContinueDay += 1;
        if (user.completeWaterOrWormNumDay < signDayLeastNum) user.completeSignContinuityDay = 0;
    }
    user.completeWaterOrWormNumDay = 0;
    return DayChange::NewDay;
}

} // namespace economy
