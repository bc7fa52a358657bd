// Withdrawal tiers checked on the server's own values; the debit and the pending payout are written
// in the caller's transaction, after the player row was locked.
#include "economy/Rules.h"

#include "protocol/Credits.h"
#include "protocol/Tiers.h"

#include <vector>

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
    std::vector<protocol::TierUse> uses;
    for (const auto& w : tx.playerWithdrawals(p.row.id))
        uses.push_back({w.tierId, w.type, dayOf(w.createdAt, cfg.dayZoneOffsetMinutes)});
    const bool daily = cfg.dataInt("isChangeRedpackWithdrawal") != 0;
    const int32_t moneyP = cfg.dataInt("moneyP");
    const protocol::TierContext context{uses, p.today, daily, moneyP};
    protocol::TierPlayer player;
    player.gold = p.row.gold;
    player.redpack = p.row.redpack;
    player.curLevelID = p.row.curLevelID;
    player.ordersSold = p.counters.orderCompletedTotal;
    player.friends = p.counters.inviteFriendNum;
    player.videos = p.counters.totalVideoNum;
    // Classic mode only: the one condition that reads the client-kept record.
    if (!daily && type == protocol::kRedpackTier) player.loginDays = p.client().value("loginGameContinueDay", 0);
    // The same judgement the client's screens show.
    const protocol::TierCheck check = protocol::JudgeWithdrawal(type, id, cfg.goldTiers, cfg.redTiers, player, context);
    if (!check.met()) return refuse(protocol::LackReason(check.lack));

    double price = 0;
    int64_t* balance = nullptr;
    if (type == protocol::kGoldTier) {
        price = protocol::CurrentGoldTier(cfg.goldTiers, context)->price;
        balance = &p.row.gold;
    } else {
        price = protocol::CurrentRedpackTier(cfg.redTiers, context)->price;
        balance = &p.row.redpack;
    }

    const int64_t cost = protocol::TierCost(static_cast<float>(price), moneyP);
    // The conditions already hold the cost; a debit never takes a balance below zero.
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
