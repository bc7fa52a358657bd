/*
 * Applies the orchard's rules to the user record: orders, plots, watering, worms, the golden tree
 * and the sign-in streak. CheckOrder is the centre of the order flow: it runs the daily rollover,
 * moves the queued order up when a new one is due, then refills the queue. CompleteSeed advances
 * the current order and CommitOrder records its sale. Methods change the record reached through
 * user(), then most save it and some raise events for the views. Time, day zone and limits come
 * from GameMgr, with fallbacks when there is none.
 */
#include "garden/GardenDM.h"

#include "garden/detail/GardenLinks.h"

#include "economy/controller/GameMgr.h"
#include "economy/daily/SaveBoxDM.h"
#include "economy/record/DayRollover.h"
#include "economy/time/mTools.h"
#include "engine/util/Random.h"
#include "protocol/Day.h"
#include "shell/event/EventMgr.h"
#include "shell/view/UIMgr.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace garden {
namespace {

using economy::DateTime;

const protocol::GameDataConfig& defaultDataConfig() {
    // Static, because DataConfig() hands out a reference that must stay valid after the call.
    static const protocol::GameDataConfig defaults;
    return defaults;
}

economy::DayZone dayZone() {
    const economy::GameMgr* g = economy::GameMgr::Instacne;
    return g ? g->dayZone : economy::DayZone{};
}

} // namespace

bool GardenDM::HasServerTime() {
    const economy::GameMgr* g = economy::GameMgr::Instacne;
    return g && g->hasSerTime;
}

DateTime GardenDM::Now() {
    const economy::GameMgr* g = economy::GameMgr::Instacne;
    return g ? g->NowTime() : DateTime::Now();
}

const protocol::GameDataConfig& GardenDM::DataConfig() {
    const economy::GameMgr* g = economy::GameMgr::Instacne;
    return g ? g->dataConfig : defaultDataConfig();
}

bool GardenDM::SameGardenDay(std::int64_t ticksA, DateTime b) {
    // Calendar dates of the server's day zone; the year is not compared, as in the record's rollover.
    const economy::DayZone zone = dayZone();
    const DateTime a = economy::DayZone::DateOfDay(zone.DayOf(DateTime(ticksA)));
    const DateTime d = economy::DayZone::DateOfDay(zone.DayOf(b));
    // Two dates exactly a year apart therefore count as the same day.
    return a.Month() == d.Month() && a.Day() == d.Day();
}

bool GardenDM::IsUnlockGarden() const { return user().curLevelID > 4; }

void GardenDM::Init() {
    // Registered before CheckOrder, which runs the rollover, so the hook is in place for the first
    // one.
    economy::SetGardenNewDayOrders(&GardenDM::NewDayOrders);
    CheckOrder(false, true);
}

// Without server time it changes nothing. `createNew` asks for a new current order even if one
// exists; `init` is passed on inverted to SaveUserInfo.
void GardenDM::CheckOrder(bool createNew, bool init) {
    if (!HasServerTime()) return;
    economy::UserInfo& u = user();
    bool changed = false;
    // Read before the rollover, because NewDayOrders sets this time to 0.
    const bool coolingDown = u.lastCompleteOrderTime > 0;
    switch (economy::CheckDailyRollover(false)) {
    case economy::DayChange::FirstDay: changed = true; break;
    case economy::DayChange::SameDay: break;
    case economy::DayChange::NewDay:
        changed = true;
        // The cool-down the new day ended is uploaded, as any sale's end.
        if (coolingDown) init = false;
        break;
    }
    if (curGardenOrder().empty() || createNew) {
        CheckCurOrder();
        changed = true;
    }
    // The early return needs both a queued order and no change, and it leaves a running cool-down
    // untouched. In the other cases the cool-down ends and the record is saved.
    if (!HasNextOrder()) CreateNextOrder();
    else if (!changed) return;
    u.lastCompleteOrderTime = 0;
    u.SaveUserInfo(!init);
}

// Carries unfinished work into the new day and counts it against that day's limit. An open current
// order plus a queued one start the count at 2; if the current one was complete it is dropped and
// the count starts at 1.
void GardenDM::NewDayOrders() {
    economy::UserInfo& u = user();
    if (!u.curGardenOrderDic.empty() && IsComplete(u.curGardenOrderDic)) u.curGardenOrderDic.Clear();
    u.orderDayNum = (u.nextGardenOrderDic.empty() ? 0 : 1) + (u.curGardenOrderDic.empty() ? 0 : 1);
    u.lastCompleteOrderTime = 0;
}

// A queued order comes first and does not raise orderDayNum, since CreateNextOrder counted it when
// it was made. With no queue and the day's limit reached, the current order stays as it is.
void GardenDM::CheckCurOrder() {
    economy::UserInfo& u = user();
    if (HasNextOrder()) {
        curGardenOrder().Clear();
        for (const auto& [seed, line] : nextGardenOrder()) curGardenOrder().Set(seed, line);
        nextGardenOrder().Clear();
    } else if (u.orderDayNum < DataConfig().totalOrderDay) {
        // The total is passed before it is raised, so a player with no orders yet gets index 0,
        // the fixed first order.
        curGardenOrder() = CreateOrder(u.orderTotalCount);
        ++u.orderTotalCount;
        ++u.orderDayNum;
    }
}

void GardenDM::CreateNextOrder() {
    economy::UserInfo& u = user();
    if (HasNextOrder() || u.orderDayNum >= DataConfig().totalOrderDay) return;
    nextGardenOrder() = CreateOrder(u.orderTotalCount);
    ++u.orderTotalCount;
    ++u.orderDayNum;
}

OrderDic GardenDM::CreateOrder(int orderIndex) const {
    OrderDic order;
    if (orderIndex == 0) {
        // The player's very first order: one apple, what the level-4 seed grows.
        order.Set(static_cast<int>(SeedType::apple), GroundOrder{1, 0});
        return order;
    }
    std::vector<int> pool{1, 2, 3, 4};
    // The upper bound is exclusive: 2 to 4 lines, each asking for 2 to 4. A drawn seed leaves the
    // pool, so no seed appears twice, and four entries are enough for the largest count. Raising
    // the count above the pool size would index an empty vector.
    const int count = engine::Random::Range(2, 5);
    for (int i = 0; i < count; ++i) {
        const int at = engine::Random::Range(0, static_cast<int>(pool.size()));
        order.Set(pool[static_cast<std::size_t>(at)], GroundOrder{engine::Random::Range(2, 5), 0});
        pool.erase(pool.begin() + at);
    }
    return order;
}

// An empty order counts as complete, because all_of is true for an empty range. Callers that care
// test empty() first, as NewDayOrders does.
bool GardenDM::IsComplete(const OrderDic& order) {
    return std::all_of(order.begin(), order.end(), [](const auto& e) { return e.second.completeNum >= e.second.targetNum; });
}

bool GardenDM::CheckIsCompleteAllOrder() const { return IsComplete(curGardenOrder()); }

void GardenDM::CompleteSeed(int seed) {
    GroundOrder* line = curGardenOrder().Find(seed);
    if (!line || line->completeNum >= line->targetNum) return;
    line->completeNum += 1;
    // Copied because `line` points into the order, which a listener to the event below could
    // replace.
    const int completeNum = line->completeNum;
    if (line->completeNum >= line->targetNum && CheckIsCompleteAllOrder()) {
        const int n = GetCompleteOrderNum();
        // Earned milestones are entered as false, meaning not yet collected. The key test keeps
        // one already collected today from being reset.
        for (int m : rewadOrderList)
            if (n >= m && !user().orderRewardDayDic.ContainsKey(m)) user().orderRewardDayDic.Set(m, false);
        shell::EventMgr::Invoke(shell::EventNames::CompleteGroundOrderAllTask, true);
    }
    shell::EventMgr::Invoke(shell::EventNames::CompleteGroundOrderTask, std::pair<int, int>(seed, completeNum));
}

// Derives the day's finished orders from the number created. Below the limit one order is taken to
// be queued: with 3 created and the current one open, 3 - 2 = 1 is finished. At the limit the
// queue may be empty, so it is checked: with 10 of 10 created and nothing queued, the result is 9
// while the last is open and 10 once it is complete.
int GardenDM::GetCompleteOrderNum() const {
    const bool c = CheckIsCompleteAllOrder();
    const bool w = HasNextOrder();
    const int d = user().orderDayNum;
    if (d < DataConfig().totalOrderDay) return c ? d - 1 : d - 2;
    if (c) return w ? d - 1 : d;
    return w ? d - 2 : d - 1;
}

std::string GardenDM::GetCurOrderProcess() const {
    return std::to_string(GetCompleteOrderNum()) + "/" + std::to_string(DataConfig().totalOrderDay);
}

// Returns 0 while an earned reward waits to be collected, otherwise the orders missing to the next
// milestone, or -1 when none is left.
int GardenDM::GetRewardLeftOrder() const {
    for (const auto& [m, collected] : user().orderRewardDayDic)
        if (!collected) return 0;
    const int n = GetCompleteOrderNum();
    for (int m : rewadOrderList)
        if (n < m) return m - n;
    return -1;
}

void GardenDM::GetRewardOrder() {
    // Marks one reward per call, the first uncollected one in the dictionary's order.
    for (auto& [m, collected] : user().orderRewardDayDic) {
        if (m > 0 && !collected) {
            collected = true;
            break;
        }
    }
    user().SaveUserInfo(false);
}

bool GardenDM::HasSeedOrder_NoComplete(int code) const {
    const GroundOrder* line = curGardenOrder().Find(code);
    return line && line->completeNum < line->targetNum;
}

// A seed that the order does not ask for needs 0.
int GardenDM::GetNeedSeedNum(int seed) const {
    const GroundOrder* line = curGardenOrder().Find(seed);
    return line ? line->targetNum - line->completeNum : 0;
}

// Seconds until the day ends, or a full 86400 if the day has already changed since the record's
// first entry. At 23:59:00 zone time 86340 seconds have passed and 60 are left.
float GardenDM::CheckOrderDayTime() const {
    const DateTime now = Now();
    if (!SameGardenDay(user().firstEnterGameDayTime, now)) return 86400;
    // Seconds into the day of the server's day zone, as the rollover counts days.
    const std::int64_t millis = economy::mTools::ConvertDateTime(now);
    const std::int64_t local = millis + std::int64_t{dayZone().OffsetAt(millis)} * 60'000;
    // The second modulo keeps the result non-negative even for a negative local time, where %
    // alone would give a negative remainder.
    const std::int64_t intoDay = ((local % protocol::kDayMs) + protocol::kDayMs) % protocol::kDayMs / 1000;
    const std::int64_t left = 86400 - intoDay;
    return left > 0 ? static_cast<float>(left) : 1.0f;
}

bool GardenDM::CanWater() const {
    return std::any_of(curGround().begin(), curGround().end(), [](const auto& e) {
        const GroundInfo& g = e.second;
        return g.plantSeed > 0 && !g.isComplete && !HasActiveWorm(g);
    });
}

// The day's limit is not tested here; WaterView checks it before it sends the event.
void GardenDM::WaterCutTime() {
    economy::UserInfo& u = user();
    // Ripe plots take the watering too: it changes nothing for them.
    for (auto& [index, g] : curGround())
        if (g.plantSeed > 0 && !HasActiveWorm(g)) g.waterCutTime += DataConfig().waterCutTime;
    u.waterDayNum += 1;
    u.completeWaterOrWormNumDay += 1;
    // Must follow the increment above, as it compares that count with the day's goal.
    CheckSignContinueDay();
    u.SaveUserInfo(false);
}

bool GardenDM::CanWorm() const {
    return std::any_of(curGround().begin(), curGround().end(), [](const auto& e) { return HasActiveWorm(e.second); });
}

// Clears the worms of all plots at once and returns those plots' indexes. It counts as one removal
// however many plots were affected. Without server time it returns an empty list and counts
// nothing.
std::vector<int> GardenDM::RemoveWorm() {
    std::vector<int> cleared;
    if (!HasServerTime()) return cleared;
    economy::UserInfo& u = user();
    const std::int64_t now = Now().Ticks();
    for (auto& [index, g] : curGround()) {
        if (!HasActiveWorm(g)) continue;
        g.wormMissTime = now;
        cleared.push_back(index);
    }
    u.wormDayNum += 1;
    u.completeWaterOrWormNumDay += 1;
    CheckSignContinueDay();
    u.SaveUserInfo(false);
    return cleared;
}

void GardenDM::RandShowWrom(GroundInfo& ginfo) {
    if (!HasServerTime() || ginfo.isRandWorm || !ginfo.isUnlcok || ginfo.plantSeed <= 0 || ginfo.wormShowTime != 0)
        return;
    // Set whatever the roll gives, so a plot is not rolled again while the flag stands. Of the
    // draws 0 to 99, 0 to 19 bring a worm: a chance of 20 in 100.
    ginfo.isRandWorm = true;
    if (engine::Random::Range(0, 100) < 20) {
        ginfo.wormShowTime = Now().Ticks();
        user().SaveUserInfo(true);
    }
}

float GardenDM::GetTreeCD() {
    economy::UserInfo& u = user();
    if (u.treeCDTime <= 0) return 0;
    const DateTime now = Now();
    double e = now.SecondsSince(DateTime(u.treeCDTime));
    if (e < 0) {
        // The clock went back: the rest starts again from now.
        u.treeCDTime = now.Ticks();
        e = 0;
    }
    const double rest = DataConfig().treeCdTime;
    // With a rest of 300 seconds and 120 elapsed, 180 remain. The start time is not cleared when
    // the rest is over; the result is simply 0 from then on.
    return e < rest ? static_cast<float>(rest - e) : 0.0f;
}

void GardenDM::ClickTree() {
    economy::UserInfo& u = user();
    if (u.treeRedPackgeDayNum >= DataConfig().totalTreeRedPackgeDayNum) {
        links::Tips(kTreeDayCapTip);
        return;
    }
    if (GetTreeCD() > 0) {
        links::Tips(kTreeRestTip);
        return;
    }
    u.clickTreeTimes += 1;
    // Clicks 4, 8 and 12 pay out. The twelfth also resets the counter and starts the rest, so a
    // full round holds three rewards.
    if (u.clickTreeTimes % 4 == 0) {
        u.treeRedPackgeDayNum += 1;
        spdlog::info("随机红包数量");
        // 10 to 19, as the upper bound is exclusive. The amount is captured by value because the
        // callback may run after this method has returned.
        const int reward = engine::Random::Range(10, 20);
        if (u.clickTreeTimes == 12) {
            u.clickTreeTimes = 0;
            u.treeCDTime = Now().Ticks();
            links::Tips(kTreeRestTip);
        }
        if (economy::GameMgr* g = economy::GameMgr::Instacne) {
            g->AddRedpack(6, [reward](bool) {
                // The manager is looked up again, since the one that started the call may be gone
                // by now.
                if (economy::GameMgr* live = economy::GameMgr::Instacne) live->CheckUserDataLocalAndServer();
                links::Orchard({{"activity_state", "黄金树获得红包券"}, {"packet_kind", "黄金树红包券"}},
                             {{"activity_state_value", 8}, {"reward_number", reward}});
            }, reward, 2);
        }
    }
    u.SaveUserInfo(false);
}

// Records the sale and pays the gold but leaves the sold order in place; CheckOrder replaces it
// later and sets lastCompleteOrderTime back to 0. The caller must have checked that the order is
// complete.
void GardenDM::CommitOrder() {
    economy::UserInfo& u = user();
    u.orderTotalCountForCompleted += 1;
    u.lastCompleteOrderTime = Now().Ticks();
    u.SaveUserInfo(false);
    if (economy::GameMgr* g = economy::GameMgr::Instacne) {
        g->AddGold(8, [](bool) {
            if (economy::GameMgr* live = economy::GameMgr::Instacne) live->CheckUserDataLocalAndServer();
        });
    }
    // Sent without a payload here, while CompleteSeed sends a seed and count pair, so listeners
    // have to cope with both.
    shell::EventMgr::Invoke(shell::EventNames::CompleteGroundOrderTask);
    links::Orchard({{"activity_state", "出售并获得奖励"}, {"packet_kind", "出售奖励"}, {"reward_kind", "金币"}},
                 {{"activity_state_value", 6}, {"reward_number", DataConfig().rewardGoldNumOnCommitOrder}});
}

void GardenDM::UnlockGround(GroundInfo& info) {
    info.isUnlcok = true;
    user().SaveUserInfo(true);
}

// Index of the first unlocked plot with nothing planted, or -1.
int GardenDM::HasEmptyGroud() const {
    for (const auto& [index, g] : curGround())
        if (g.isUnlcok && g.plantSeed == 0) return index;
    return -1;
}

bool GardenDM::HasCanGetSeed() const {
    return std::any_of(curGround().begin(), curGround().end(),
                       [](const auto& e) { return e.second.isUnlcok && e.second.plantSeed > 0 && e.second.isComplete; });
}

void GardenDM::CheckSignContinueDay() {
    economy::UserInfo& u = user();
    // Tests for equality, so the streak rises once, when the count hits the goal, and further
    // waterings that day add nothing. This relies on callers raising the count by one and calling
    // after each step.
    if (u.completeWaterOrWormNumDay != DataConfig().signDayCompleteWaterOrWormLeastNum) return;
    u.completeSignContinuityDay += 1;
    for (int days : kSignDays) {
        const bool collected = std::find(u.signDayRewardList.begin(), u.signDayRewardList.end(), days) !=
                               u.signDayRewardList.end();
        if (u.completeSignContinuityDay >= days && !collected) {
            if (shell::UIMgr* ui = shell::UIMgr::Instance()) ui->OpenByName("SignView");
            // One window is enough, so the loop stops at the first reached milestone not yet
            // collected.
            break;
        }
    }
}

} // namespace garden
