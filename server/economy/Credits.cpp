// Credit kinds 1..9. Every amount is the server's: the request only says which reward is claimed.
#include "economy/Rules.h"
#include "protocol/Credits.h"

#include <algorithm>
#include <climits>

namespace popgrove::server {
namespace {

constexpr int64_t kBalanceMax = INT32_MAX;  // the client holds balances in 32 bits

CreditOutcome refuse(int type, std::string why) {
    CreditOutcome o;
    o.type = type;
    o.refusal = std::move(why);
    return o;
}

std::optional<int64_t> intMember(const ojson& j, const char* key) {
    if (!j.is_object()) return std::nullopt;
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int64_t>();
}

int64_t uniform(std::mt19937_64& rng, int64_t lo, int64_t hi) {
    return std::uniform_int_distribution<int64_t>(lo, hi)(rng);
}

// Pays `amount` into the kind's currency with its ledger row.
CreditOutcome pay(Tx& tx, PlayerContext& p, int type, int64_t amount, const std::string& what) {
    int64_t& bal = isGoldKind(type) ? p.row.gold : p.row.redpack;
    amount = std::min(amount, kBalanceMax - bal);
    if (amount <= 0) return refuse(type, "nothing to pay");
    bal += amount;
    tx.appendLedger({0, p.row.id, type, std::string(protocol::CurrencyName(protocol::CurrencyOf(type))), amount, bal, what, p.now});
    CreditOutcome o;
    o.ok = true;
    o.type = type;
    o.added = amount;
    o.balance = bal;
    return o;
}

// Claims are made only once the payment is sure to go through: a refused credit must leave no claim.
bool hasRoom(const PlayerContext& p, int type, int64_t amount) {
    const int64_t bal = isGoldKind(type) ? p.row.gold : p.row.redpack;
    return amount > 0 && bal < kBalanceMax;
}

}  // namespace

bool isGoldKind(int type) { return protocol::IsGold(type); }

CreditOutcome applyCredit(const ServerConfig& cfg, Tx& tx, PlayerContext& p, int type, const ojson& json,
                          std::mt19937_64& rng) {
    const CreditRules& r = cfg.credits;
    Counters& c = p.counters;
    const std::string uid = p.row.uid;
    switch (type) {
    case 1: {  // new-player red packet, once per index
        auto index = intMember(json, "index");
        if (!index || *index < 0 || *index >= static_cast<int64_t>(r.newPlayerRedpack.size()))
            return refuse(type, "no such new-player packet");
        if (*index > p.row.curLevelID - 1) return refuse(type, "level not reached");
        int64_t amount = r.newPlayerRedpack[static_cast<size_t>(*index)];
        if (!hasRoom(p, type, amount)) return refuse(type, "nothing to pay");
        if (!tx.claim("newbie", uid + ":" + std::to_string(*index), p.row.id, p.now))
            return refuse(type, "already paid");
        return pay(tx, p, type, amount, "new-player packet " + std::to_string(*index));
    }
    case 2:
    case 3: {  // lucky wheel
        auto index = intMember(json, "index");
        if (!index || *index < 0 || *index >= static_cast<int64_t>(r.wheelSlots.size()))
            return refuse(type, "no such wheel slot");
        const WheelSlot& slot = r.wheelSlots[static_cast<size_t>(*index)];
        if ((slot.moneyType == 1) != (type == 3)) return refuse(type, "slot pays the other currency");
        if (c.spinNum >= cfg.dataInt("spinTotalNum")) return refuse(type, "daily spins used");
        int32_t freeSpins = cfg.dataInt("spinNumFree");
        if (freeSpins > 0 && c.spinNum == 0 && *index != 1) return refuse(type, "first spin of the day lands on slot 1");
        int64_t left = type == 2 ? cfg.dataInt("spinTotalGoldDay") - c.spinGoldDay
                                 : cfg.dataInt("spinTotalRedpack") - c.spinRedDay;
        int64_t amount = std::min<int64_t>(slot.amount, left);
        if (amount <= 0) return refuse(type, "daily wheel total reached");
        auto o = pay(tx, p, type, amount, "wheel slot " + std::to_string(*index));
        if (!o.ok) return o;
        (type == 2 ? c.spinGoldDay : c.spinRedDay) += o.added;
        if (c.spinNum >= freeSpins) c.countVideo(p.today);  // a paid spin follows a video
        ++c.spinNum;
        o.extra["spinNum"] = c.spinNum;
        return o;
    }
    case 4: {  // save box, once a day, at most what the previous day's videos could have filled
        auto num = intMember(json, "num");
        if (!num || *num <= 0) return refuse(type, "no box amount");
        if (c.boxPaidDay == p.today) return refuse(type, "box already collected today");
        int64_t perVideo = std::max(0, cfg.dataInt("rewardRedpack_Video_Box_Max") - 1);
        int64_t cap = (int64_t{c.videosBefore(p.today)} + r.boxUnseenVideosPerDay) * perVideo;
        auto o = pay(tx, p, type, std::min(*num, cap), "save box of " + std::to_string(*num));
        if (o.ok) c.boxPaidDay = p.today;
        return o;
    }
    case 5: {  // red packet after a rewarded video, once per video
        if (!json.is_object()) return refuse(type, "no video");
        auto it = json.find("snowflakeId");
        if (it == json.end() || !it->is_string()) return refuse(type, "no snowflakeId");
        std::string id = it->get<std::string>();
        if (id.empty() || id.size() > 128) return refuse(type, "bad snowflakeId");
        if (c.videoRedpackDayNum >= r.videoRedpackDayLimit) return refuse(type, "daily video packets used");
        int64_t amount = uniform(rng, r.videoRedpackMin, r.videoRedpackMax);
        if (!hasRoom(p, type, amount)) return refuse(type, "nothing to pay");
        if (!tx.claim("video", id, p.row.id, p.now)) return refuse(type, "video already paid");
        auto o = pay(tx, p, type, amount, "video " + id);
        if (!o.ok) return o;
        ++c.videoRedpackDayNum;
        ++c.totalVideoNum;
        c.countVideo(p.today);
        return o;
    }
    case 6: {  // money tree
        if (c.treeDayNum >= cfg.dataInt("totalTreeRedPackgeDayNum")) return refuse(type, "tree paid out today");
        if (p.now < c.treeRestUntilMs) return refuse(type, "tree resting");
        if (c.treeLastMs != 0 && p.now - c.treeLastMs < r.treeMinIntervalMs) return refuse(type, "tree tapped too fast");
        auto o = pay(tx, p, type, uniform(rng, r.treeRedpackMin, r.treeRedpackMax), "money tree");
        if (!o.ok) return o;
        ++c.treeDayNum;
        c.treeLastMs = p.now;
        if (++c.treeStreak >= r.treePaymentsPerRest) {
            c.treeStreak = 0;
            c.treeRestUntilMs = p.now + int64_t{cfg.dataInt("treeCdTime")} * 1000;
        }
        o.extra["treeRedPackgeDayNum"] = c.treeDayNum;
        return o;
    }
    case 7: {  // check-in reward, once per threshold
        auto index = intMember(json, "index");
        if (!index || *index < 0 || *index >= static_cast<int64_t>(r.signDays.size()))
            return refuse(type, "no such check-in reward");
        int32_t threshold = r.signDays[static_cast<size_t>(*index)];
        if (std::find(c.signList.begin(), c.signList.end(), threshold) != c.signList.end())
            return refuse(type, "check-in reward already collected");
        // The day's streak step is saved after the reward is asked for: grant today's step if the
        // saved streak has not grown today.
        int64_t saved = p.client().value("completeSignContinuityDay", 0);
        bool stepToday = c.signStreakDay < p.today;
        if (saved + (stepToday ? 1 : 0) < threshold) return refuse(type, "streak too short");
        int64_t amount = r.signRewards[static_cast<size_t>(*index)];
        if (!hasRoom(p, type, amount)) return refuse(type, "nothing to pay");
        if (!tx.claim("sign", uid + ":" + std::to_string(threshold), p.row.id, p.now))
            return refuse(type, "check-in reward already collected");
        auto o = pay(tx, p, type, amount, "check-in " + std::to_string(threshold));
        if (!o.ok) return o;
        if (saved < threshold) {
            p.client()["completeSignContinuityDay"] = saved + 1;
            c.signStreakDay = p.today;
        }
        c.signList.push_back(threshold);
        o.extra["signDayRewardList"] = c.signList;
        return o;
    }
    case 8: {  // garden order sold
        if (c.orderSaleDayNum >= cfg.dataInt("totalOrderDay")) return refuse(type, "daily orders sold");
        if (c.orderLastMs != 0 && p.now - c.orderLastMs < r.orderMinIntervalMs) return refuse(type, "order sold too soon");
        auto o = pay(tx, p, type, cfg.dataInt("rewardGoldNumOnCommitOrder"), "order sale");
        if (!o.ok) return o;
        ++c.orderSaleDayNum;
        ++c.orderCompletedTotal;
        c.orderLastMs = p.now;
        return o;
    }
    case 9: {  // level passed; the body names no level, so the interval is what stops a replay
        if (c.levelLastMs != 0 && p.now - c.levelLastMs < r.levelPassMinIntervalMs)
            return refuse(type, "level passed too soon");
        auto o = pay(tx, p, type, cfg.dataInt("rewardGoldNumOnPassLevel"), "level " + std::to_string(p.row.curLevelID));
        if (!o.ok) return o;
        ++p.row.curLevelID;
        c.levelLastMs = p.now;
        o.extra["curLevelID"] = p.row.curLevelID;
        return o;
    }
    default:
        return refuse(type, "unknown kind");
    }
}

}  // namespace popgrove::server
