/*
 * Pays out the save box and runs the record's day rollover. Collect takes the previous day's
 * coupons out of the record, asks the controller for a coupon credit, and settles the record when
 * the credit ends. CheckDailyRollover passes the controller's clock and zone, together with the
 * garden's steps, to CheckNewDay.
 */
#include "economy/daily/SaveBoxDM.h"

#include "economy/controller/GameMgr.h"
#include "economy/daily/DailyAnalytics.h"
#include "economy/ports/PlayArea.h"
#include "economy/money/MoneyFormat.h"
#include "economy/record/UserInfo.h"

namespace economy {

namespace {
constexpr int kBoxCreditKind = 4;
constexpr int kBoxRewardTitle = 2;

// A function-local static exists from its first use, whatever order the source files initialise
// in. It is empty until SetGardenNewDayOrders runs, and a later call replaces the earlier steps.
std::function<void()>& gardenNewDayOrders() {
    static std::function<void()> steps;
    return steps;
}

// The result divides the amount in YuanText, so a zero or negative configured value gives way to
// the default.
int boxMoneyP() {
    const int p = GameMgr::Instacne ? GameMgr::Instacne->dataConfig.moneyP : GameDataConfig{}.moneyP;
    return p > 0 ? p : GameDataConfig{}.moneyP;
}
} // namespace

bool SaveBoxDM::CanCollect() const { return UserInfo::Instance().boxRedPackageNum_before > 0; }

// With 200 from the previous day and 50 from today this gives 250; with 0 from the previous day it
// gives 50.
int SaveBoxDM::ShownAmount() const {
    const UserInfo& u = UserInfo::Instance();
    return CanCollect() ? u.boxRedPackageNum_before + u.boxRedPackageNum_cur : u.boxRedPackageNum_cur;
}

std::string SaveBoxDM::YuanText() const {
    // Single precision, as the screen's number has always been: 750 coupons read 0.08.
    const float yuan = static_cast<float>(ShownAmount()) / static_cast<float>(boxMoneyP());
    return (yuan == 0 ? std::string("0") : FormatMoney2(yuan)) + "元";
}

void SaveBoxDM::Collect(std::function<void(bool)> done) {
    UserInfo& u = UserInfo::Instance();
    const int n = u.boxRedPackageNum_before;
    u.boxRedPackageNum_before = 0;
    u.SaveUserInfo(false);
    auto ended = [n, done](bool paid) {
        UserInfo& user = UserInfo::Instance();
        // A rollover while the credit was out has already put a newer box in place.
        if (!paid && user.boxRedPackageNum_before == 0) {
            user.boxRedPackageNum_before = n;
            user.SaveUserInfo(false);
        }
        GameMgr* gm = GameMgr::Instacne;
        const long long added = gm ? gm->addRedpackNum : 0;
        if (gm) gm->CheckUserDataLocalAndServer();
        daily::Track("pop_click", {{"packet_kind", "红包券"}},
                     {{"level_number", engine::Services::Get<PlayArea>().curLevel()},
                      {"is_need_view_ad", 0},
                      {"packet_money", added}});
        daily::Track("safe_box", {{"activity_state", "领取成功"}}, {{"activity_state_value", 3}, {"reward_number", added}});
        if (done) done(paid);
    };
    GameMgr* g = GameMgr::Instacne;
    // With no controller nothing can be sent, so ending at once as unpaid puts the coupons back
    // and still calls done.
    if (!g) return ended(false);
    g->AddRedpack(kBoxCreditKind, ended, n, kBoxRewardTitle);
}

DayChange CheckDailyRollover(bool save) {
    GameMgr* g = GameMgr::Instacne;
    // SameDay is also the answer while the server time is unknown, so a caller cannot tell that
    // case from a day that has not changed.
    if (!g || !g->hasSerTime) return DayChange::SameDay;
    UserInfo& u = UserInfo::Instance();
    const DayChange change =
        CheckNewDay(u, g->NowTime(), g->dayZone, g->dataConfig.signDayCompleteWaterOrWormLeastNum, gardenNewDayOrders());
    if (save && change != DayChange::SameDay) u.SaveUserInfo(true);
    return change;
}

void SetGardenNewDayOrders(std::function<void()> steps) { gardenNewDayOrders() = std::move(steps); }

} // namespace economy
