/*
 * Decides which check-in rewards are open and asks for their credit. A reward is open when the
 * streak has reached its threshold and the threshold is not in the record's list. AddReward writes
 * to that same list, which IsCollected and HasCanCollect read.
 */
#include "economy/daily/SignDM.h"

#include "economy/controller/GameMgr.h"
#include "economy/daily/DailyAnalytics.h"
#include "economy/record/UserInfo.h"

#include <algorithm>

namespace economy {

namespace {
constexpr int kSignRewardTitle = 2;
constexpr int kSignCreditKind = 7;
} // namespace

// The index is not checked: it must lie from 0 to kSignRewardCount - 1.
bool SignDM::IsCollected(int index) const {
    const auto& list = UserInfo::Instance().signDayRewardList;
    return std::find(list.begin(), list.end(), signDays[static_cast<std::size_t>(index)]) != list.end();
}

bool SignDM::HasCanCollect() const {
    const int streak = UserInfo::Instance().completeSignContinuityDay;
    for (int i = 0; i < protocol::kSignRewardCount; ++i)
        if (streak >= signDays[static_cast<std::size_t>(i)] && !IsCollected(i)) return true;
    return false;
}

void SignDM::AddReward(int index, std::function<void(bool)> done) {
    const auto i = static_cast<std::size_t>(index);
    const long long amount = static_cast<long long>(signDaysReward[i]) * protocol::kCouponsPerSignYuan;
    const int threshold = signDays[i];
    // Added before the request goes out, so HasCanCollect stops offering this reward while the
    // credit is under way.
    UserInfo::Instance().signDayRewardList.push_back(threshold);
    GameMgr* g = GameMgr::Instacne;
    auto ended = [amount, threshold, done](bool paid) {
        if (GameMgr::Instacne) GameMgr::Instacne->CheckUserDataLocalAndServer();
        daily::Track("clock_on", {{"activity_state", "打卡成功"}},
                     {{"activity_state_value", 3}, {"level_number", threshold}, {"packet_money", amount}});
        if (done) done(paid);
    };
    if (!g) return ended(false);
    // The request carries the reward's index, not its coupons; amount serves only the analytics
    // event.
    g->AddRedpack(kSignCreditKind, ended, index, kSignRewardTitle);
}

} // namespace economy
