/*
 * Draws a wheel slot and has the controller credit it. RandIndex picks the slot, by rule for a
 * forced first spin and by weight otherwise, and SpinSuccess then sends it as a coupon or gold
 * credit. The spin count read here is not raised here: it changes when a credit answer brings a
 * new one.
 */
#include "economy/daily/SpinDM.h"

#include "economy/controller/GameMgr.h"
#include "economy/daily/DailyAnalytics.h"
#include "economy/ports/PlayArea.h"
#include "economy/record/UserInfo.h"
#include "engine/util/Random.h"

namespace economy {

namespace {
constexpr int kGoldKind = 2;
constexpr int kCouponKind = 3;
constexpr int kSpinRewardTitle = 2;

int wheelFreeSpins() { return GameMgr::Instacne ? GameMgr::Instacne->dataConfig.spinNumFree : GameDataConfig{}.spinNumFree; }
} // namespace

bool SpinDM::IsForcedFirstSpin() const { return wheelFreeSpins() != 0 && UserInfo::Instance().spinNum <= 0; }

int SpinDM::WeightSum() {
    int sum = 0;
    for (const auto& s : protocol::kWheelSlots) sum += s.moneyP;
    return sum;
}

// Returns the first slot whose running sum exceeds r. With weights 10, 20 and 30, r = 9 gives
// index 0, while r = 10 gives index 1, because 10 is not above 10 but 30 is. A slot of weight 0 is
// never picked by the walk.
int SpinDM::IndexForDraw(int r) {
    int running = 0;
    for (int i = 0; i < kSlotCount; ++i) {
        running += slot(i).moneyP;
        if (running > r) return i;
    }
    return protocol::kFirstSpinSlot;
}

int SpinDM::RandIndex() const {
    if (IsForcedFirstSpin()) return protocol::kFirstSpinSlot;
    return IndexForDraw(engine::Random::Range(0, WeightSum()));
}

void SpinDM::SpinSuccess(int index, std::function<void(bool)> ac) {
    const bool redpack = IsRedpack(index);
    // The callback keeps this, so the model must still exist when the credit ends.
    auto ended = [this, index, ac](bool paid) {
        if (GameMgr::Instacne) GameMgr::Instacne->CheckUserDataLocalAndServer();
        if (ac) ac(paid);
        if (paid) RewardIndex(index);
    };
    GameMgr* g = GameMgr::Instacne;
    UserInfo::Instance().SaveUserInfo(false);
    daily::Track("pop_click", {{"packet_kind", KindWord(index)}},
                 {{"level_number", engine::Services::Get<PlayArea>().curLevel()},
                  {"is_need_view_ad", 1},
                  {"packet_money", moneyNums(index)}});
    if (!g) return ended(false);
    // The slot index goes to the server, and moneyNums only feeds the analytics.
    if (redpack) g->AddRedpack(kCouponKind, ended, index, kSpinRewardTitle);
    else g->AddGold(kGoldKind, ended, index, true);
}

void SpinDM::RewardIndex(int index) {
    daily::Track("Turntable", {{"activity_state", "获得奖励"}, {"reward_kind", KindWord(index)}},
                 {{"activity_state_value", 4}, {"is_need_view_ad", 1}, {"reward_number", moneyNums(index)}});
}

} // namespace economy
