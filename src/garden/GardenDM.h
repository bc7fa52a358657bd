// GardenDM: the orchard's rules over the player record — plots (growth, watering, worms), the seed
// stock, the fruit orders (current and waiting, the day's quota, the cool-down after a sale, the
// milestones of orders sold in a day), the money tree, and the day's garden work that drives the
// check-in streak. It keeps no state of its own: everything lives in UserInfo and is saved and
// uploaded with it.
//
// Now is the controller's clock (GameMgr::NowTime, following the server). Credits go through the
// controller (kind 6 for the money tree, kind 8 for a sale); the server decides what they pay.
// Toasts go through the economy's ViewOpener, analytics through its AdvertSink. Main thread only.
#pragma once

#include "economy/record/UserInfo.h"
#include "economy/time/DateTime.h"
#include "shell/model/DataModelBase.h"

#include <array>
#include <string>
#include <vector>

namespace protocol {
struct GameDataConfig;
}

namespace garden {

using economy::GroundInfo;
using economy::GroundOrder;
using OrderDic = protocol::Dictionary_Ser<int, GroundOrder>;
using GroundDic = protocol::Dictionary_Ser<int, GroundInfo>;

enum class SeedType { apple = 1, pear = 2, banana = 3, blueberry = 4 };
inline constexpr int kSeedKinds = 4;

class GardenDM : public shell::DataModelBase {
public:
    // NOTE: `rewadOrderList`, `RandShowWrom`, `HasEmptyGroud` keep their established spellings.
    // Orders sold in one day that earn a milestone reward.
    std::vector<int> rewadOrderList{3, 6, 10};

    // The check-in rewards' streak thresholds, in order.
    static constexpr std::array<int, 10> kSignDays{3, 7, 10, 15, 20, 30, 50, 80, 100, 150};

    // The toasts of the money tree.
    static constexpr const char* kTreeRestTip = "黄金树身上的钱掉光了，需要休息一下";
    static constexpr const char* kTreeDayCapTip = "黄金树身上的钱掉光了，需要休息一下(今日已超上限)";

    OrderDic& curGardenOrder() const { return user().curGardenOrderDic; }
    OrderDic& nextGardenOrder() const { return user().nextGardenOrderDic; }
    GroundDic& curGround() const { return user().mGroundDic; }

    bool IsUnlockGarden() const;

    void Init() override;
    // Day rollover and order upkeep; nothing without server time.
    void CheckOrder(bool createNew, bool init);
    // The orchard's part of a new day, run once inside the record's rollover whichever screen rolls
    // the day (economy::CheckDailyRollover): a complete order goes, the day's order count starts
    // from the orders held, yesterday's sale cool-down ends.
    static void NewDayOrders();
    void CheckCurOrder();
    void CreateNextOrder();
    OrderDic CreateOrder(int orderIndex) const;

    bool CheckIsCompleteAllOrder() const;
    // One harvested fruit counted into the current order.
    void CompleteSeed(int seed);
    // Orders sold today.
    int GetCompleteOrderNum() const;
    std::string GetCurOrderProcess() const;
    // 0: a milestone waits to be collected; n > 0: orders still needed for the next; -1: none left.
    int GetRewardLeftOrder() const;
    void GetRewardOrder();
    bool HasNextOrder() const { return !nextGardenOrder().empty(); }
    bool HasSeedOrder(int code) const { return curGardenOrder().ContainsKey(code); }
    bool HasSeedOrder_NoComplete(int code) const;
    int GetNeedSeedNum(int seed) const;
    // Seconds until the next garden day.
    float CheckOrderDayTime() const;

    bool CanWater() const;
    void WaterCutTime();
    bool CanWorm() const;
    // The plots whose worm was removed; empty (and nothing changes) without server time.
    std::vector<int> RemoveWorm();
    void RandShowWrom(GroundInfo& ginfo);

    // Seconds of rest left on the money tree.
    float GetTreeCD();
    void ClickTree();
    // Sells the completed current order.
    void CommitOrder();
    void UnlockGround(GroundInfo& info);
    int HasEmptyGroud() const;
    bool HasCanGetSeed() const;
    void CheckSignContinueDay();

    // A plot has an active worm while one appeared and was not removed.
    static bool HasActiveWorm(const GroundInfo& g) { return g.wormShowTime > 0 && g.wormMissTime == 0; }
    // The clock and its server-time flag (no controller: the device clock, no server time).
    static bool HasServerTime();
    static economy::DateTime Now();
    static const protocol::GameDataConfig& DataConfig();
    // Whether two tick times fall on the same garden day (month and day of month in the day zone).
    static bool SameGardenDay(std::int64_t ticksA, economy::DateTime b);

private:
    static economy::UserInfo& user() { return economy::UserInfo::Instance(); }
    static bool IsComplete(const OrderDic& order);
};

} // namespace garden
