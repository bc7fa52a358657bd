// Withdrawal tiers checked on the server's own values; the debit and the pending payout are written
// in the caller's transaction, after the player row was locked.
#include "economy/Rules.h"

#include <cmath>

namespace popgrove::server {
namespace {

WithdrawalOutcome refuse(std::string why) {
    WithdrawalOutcome o;
    o.refusal = std::move(why);
    return o;
}

} // namespace

WithdrawalOutcome applyWithdrawal(const ServerConfig& cfg, Tx& tx, PlayerContext& p, int type, int id) {
    if (!cfg.canWithdrawal) return refuse("withdrawals are off");
    if (type != 0 && type != 1) return refuse("unknown tier type");
    const auto records = tx.playerWithdrawals(p.row.id);
    const bool daily = cfg.dataInt("isChangeRedpackWithdrawal") != 0;
    auto usesOf = [&](int tierId, int tierType, bool todayOnly) {
        int n = 0;
        for (const auto& w : records)
            if (w.tierId == tierId && w.type == tierType &&
                (!todayOnly || dayOf(w.createdAt, cfg.dayZoneOffsetMinutes) == p.today))
                ++n;
        return n;
    };
    const int32_t moneyP = cfg.dataInt("moneyP");
    double price = 0;
    int64_t* balance = nullptr;

    if (type == 0) {
        const GoldConfig* cur = nullptr;
        for (const auto& t : cfg.goldTiers)
            if (usesOf(t.id, 0, false) < t.times) {
                cur = &t;
                break;
            }
        if (!cur) return refuse("every gold tier used");
        if (cur->id != id) return refuse("not the current gold tier");
        if (p.row.gold <= cur->goldLimit) return refuse("not enough gold");
        if (p.counters.orderCompletedTotal < cur->orderLimit) return refuse("not enough orders sold");
        price = cur->price;
        balance = &p.row.gold;
    } else {
        const RedPackageConfig* cur = nullptr;
        for (const auto& t : cfg.redTiers)
            if (usesOf(t.id, 1, daily) < t.times) {
                cur = &t;
                break;
            }
        if (!cur) return refuse("every red-packet tier used");
        if (cur->id != id) return refuse("not the current red-packet tier");
        if (p.row.redpack < cur->redpackLimit) return refuse("not enough coupons");
        if (p.row.curLevelID <= cur->lvlLimit) return refuse("not enough levels passed");
        if (daily) {
            int usedToday = usesOf(cur->id, 1, true);
            int left = cur->times - usedToday;
            size_t i = static_cast<size_t>(std::max(0, cur->times - left));
            int32_t videos = i < cur->videoNumList.size() ? cur->videoNumList[i] : cur->videoNum;
            int everRed = 0;
            for (const auto& w : records) everRed += w.type == 1;
            bool firstEver = cur->id == 1 && everRed == 0 && left == cur->times;
            if (p.counters.totalVideoNum < videos && !firstEver) return refuse("not enough videos");
        } else {
            if (p.client().value("loginGameContinueDay", 0) < cur->loginDay) return refuse("login streak too short");
            if (p.counters.inviteFriendNum < cur->firendLimit) return refuse("not enough friends invited");
        }
        price = cur->price;
        balance = &p.row.redpack;
    }

    const int64_t cost = std::llround(price * moneyP);
    if (cost > *balance) return refuse("balance below the tier's price");
    *balance -= cost;
    WithdrawalRow w;
    w.playerId = p.row.id;
    w.tierId = id;
    w.type = type;
    w.price = priceText(price);
    w.cost = cost;
    w.createdAt = p.now;
    w.wechatName = p.row.wechatName;
    w.iconUrl = p.row.iconUrl;
    WithdrawalOutcome o;
    o.payoutId = tx.insertWithdrawal(w);
    tx.appendLedger({0, p.row.id, kLedgerWithdrawal, type == 0 ? "gold" : "redpack", -cost, *balance,
                     "payout " + std::to_string(o.payoutId) + " tier " + std::to_string(id), p.now});
    // The video condition counts videos since the last daily-mode red-packet withdrawal.
    if (type == 1 && daily) p.counters.totalVideoNum = 0;
    o.ok = true;
    o.balance = *balance;
    o.cost = cost;
    return o;
}

} // namespace popgrove::server
