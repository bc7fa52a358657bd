#include "economy/record/DayRollover.h"

namespace economy {

DayChange CheckNewDay(UserInfo& user, DateTime now, int signDayLeastNum,
                      const std::function<void()>& gardenNewDayOrders) {
    if (user.firstEnterGameDayTime == 0) {
        user.firstEnterGameDayTime = now.Ticks();
        return DayChange::FirstDay;
    }
    const DateTime stored(user.firstEnterGameDayTime);
    if (stored.Month() == now.Month() && stored.Day() == now.Day()) return DayChange::SameDay;

    user.firstEnterGameDayTime = now.Ticks();
    if (gardenNewDayOrders) gardenNewDayOrders();
    user.wormDayNum = 0;
    user.waterDayNum = 0;
    user.treeRedPackgeDayNum = 0;
    user.orderRewardDayDic.Clear();
    // Overwrites: coupons of an older box that was never collected are gone.
    user.boxRedPackageNum_before = user.boxRedPackageNum_cur;
    user.boxRedPackageNum_cur = 0;
    const std::int64_t gap = now.WholeDaysSince(stored);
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
