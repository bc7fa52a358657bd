// Credit kinds 1..9, one handler each. Every amount is the server's: the request only says which
// reward is claimed.
#include "economy/Garden.h"
#include "economy/Rules.h"
#include "protocol/Credits.h"
#include "protocol/Daily.h"

#include <algorithm>
#include <array>
#include <climits>

#include <spdlog/fmt/fmt.h>

namespace popgrove::server {
namespace {

constexpr int64_t kBalanceMax = INT32_MAX; // the client holds balances in 32 bits

// One credit request as its handler sees it.
struct Credit {
    const ServerConfig& cfg;
    Tx& tx;
    PlayerContext& p;
    int type;
    const ojson& json;
    std::mt19937_64& rng;

    const CreditRules& rules() const { return cfg.credits; }
    Counters& c() const { return p.counters; }
};

CreditOutcome refuse(const Credit& k, std::string why) {
    CreditOutcome o;
    o.type = k.type;
    o.refusal = std::move(why);
    return o;
}

std::optional<int64_t> intMember(const ojson& j, const char* key) {
    if (!j.is_object()) return std::nullopt;
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int64_t>();
}

// An index member within [0, size).
std::optional<size_t> indexMember(const ojson& j, size_t size) {
    auto v = intMember(j, "index");
    if (!v || *v < 0 || static_cast<uint64_t>(*v) >= size) return std::nullopt;
    return static_cast<size_t>(*v);
}

int64_t uniform(std::mt19937_64& rng, int64_t lo, int64_t hi) {
    return std::uniform_int_distribution<int64_t>(lo, hi)(rng);
}

// Pays `amount` into the kind's currency with its ledger row.
CreditOutcome pay(const Credit& k, int64_t amount, const std::string& what) {
    PlayerContext& p = k.p;
    const bool gold = isGoldKind(k.type);
    int64_t& bal = gold ? p.row.gold : p.row.redpack;
    amount = std::min(amount, kBalanceMax - bal);
    if (amount <= 0) return refuse(k, "nothing to pay");
    bal += amount;
    k.tx.appendLedger({0, p.row.id, k.type, std::string(protocol::CurrencyName(protocol::CurrencyOf(k.type))), amount,
                       bal, what, p.now});
    CreditOutcome o;
    o.ok = true;
    o.type = k.type;
    o.added = amount;
    o.balance = bal;
    return o;
}

// Claims are made only once the payment is sure to go through: a refused credit must leave no claim.
bool hasRoom(const Credit& k, int64_t amount) {
    const int64_t bal = isGoldKind(k.type) ? k.p.row.gold : k.p.row.redpack;
    return amount > 0 && bal < kBalanceMax;
}

// Kind 1: new-player red packet, once per index, never ahead of the level.
CreditOutcome newPlayerPacket(const Credit& k) {
    const auto& amounts = k.rules().newPlayerRedpack;
    auto index = indexMember(k.json, amounts.size());
    if (!index) return refuse(k, "no such new-player packet");
    if (static_cast<int64_t>(*index) > k.p.row.curLevelID - 1) return refuse(k, "level not reached");
    const int64_t amount = amounts[*index];
    if (!hasRoom(k, amount)) return refuse(k, "nothing to pay");
    if (!k.tx.claim("newbie", fmt::format("{}:{}", k.p.row.uid, *index), k.p.row.id, k.p.now))
        return refuse(k, "already paid");
    return pay(k, amount, fmt::format("new-player packet {}", *index));
}

// Kinds 2 and 3: the lucky wheel; the slot decides the currency, the server counts the spins. The
// day's first spinNumFree spins are free; each later one needs a wheel video counted today (by the
// verified callbacks; without a callback secret, any video the day's uploads counted). Every payment
// is one of the slots' amounts: a slot that would cross the day's total pays the largest amount of
// its currency that still fits.
CreditOutcome wheel(const Credit& k) {
    Counters& c = k.c();
    const auto& slots = k.rules().wheelSlots;
    auto index = indexMember(k.json, slots.size());
    if (!index) return refuse(k, "no such wheel slot");
    const WheelSlot& slot = slots[*index];
    if ((slot.moneyType == 1) != (k.type == 3)) return refuse(k, "slot pays the other currency");
    if (c.spinNum >= k.cfg.dataInt("spinTotalNum")) return refuse(k, "daily spins used");
    const int32_t free = k.cfg.dataInt("spinNumFree");
    if (free > 0 && c.spinNum == 0 && *index != static_cast<size_t>(protocol::kFirstSpinSlot))
        return refuse(k, "first spin of the day lands on slot 1");
    if (c.spinNum >= free) {
        const int64_t videos = k.cfg.rewardCallbackSecret.empty() ? c.videosOn(k.p.today) : c.spinVideoNum;
        if (int64_t{c.spinNum} - free >= videos + k.rules().spinVideoAhead) return refuse(k, "paid spin without a video");
    }
    int64_t& paidToday = k.type == 2 ? c.spinGoldDay : c.spinRedDay;
    const int64_t left = k.cfg.dataInt(k.type == 2 ? "spinTotalGoldDay" : "spinTotalRedpack") - paidToday;
    int64_t amount = 0;
    for (const WheelSlot& s : slots)
        if (s.moneyType == slot.moneyType && s.amount <= left && s.amount <= slot.amount) amount = std::max<int64_t>(amount, s.amount);
    if (amount <= 0) return refuse(k, "daily wheel total reached");
    auto o = pay(k, amount, fmt::format("wheel slot {}", *index));
    if (!o.ok) return o;
    paidToday += o.added;
    ++c.spinNum;
    o.extra["spinNum"] = c.spinNum;
    return o;
}

// Kind 4: the save box, once a day, at most what the videos of the player's previous day could
// have filled. The client's box of a day is lost at its second rollover, so only videos of the last
// day the player was seen before today count, and each day's videos pay one box.
CreditOutcome saveBox(const Credit& k) {
    Counters& c = k.c();
    auto num = intMember(k.json, "num");
    if (!num || *num <= 0) return refuse(k, "no box amount");
    if (c.boxPaidDay == k.p.today) return refuse(k, "box already collected today");
    const int64_t from = c.videoDayBefore(k.p.today);
    const bool fresh = from != kNever && from == c.prevActiveDay && from != c.boxPaidVideoDay;
    const int64_t videos = fresh ? c.videosBefore(k.p.today) : 0;
    const int64_t perVideo = std::max(0, k.cfg.dataInt("rewardRedpack_Video_Box_Max") - 1);
    const int64_t cap = (videos + k.rules().boxUnseenVideosPerDay) * perVideo;
    auto o = pay(k, std::min(*num, cap), fmt::format("save box of {}", *num));
    if (o.ok) {
        c.boxPaidDay = k.p.today;
        if (fresh) c.boxPaidVideoDay = from;
    }
    return o;
}

// Kind 5: red packet after a rewarded video: once per video id, and no more packets than counted
// videos (plus the few that may be asked for before their callback arrives).
CreditOutcome videoPacket(const Credit& k) {
    Counters& c = k.c();
    if (!k.json.is_object()) return refuse(k, "no video");
    auto it = k.json.find("snowflakeId");
    if (it == k.json.end() || !it->is_string()) return refuse(k, "no snowflakeId");
    const std::string id = it->get<std::string>();
    if (id.empty() || id.size() > 128) return refuse(k, "bad snowflakeId");
    if (c.videoRedpackDayNum >= k.rules().videoRedpackDayLimit) return refuse(k, "daily video packets used");
    if (int64_t{c.videoRedpackPaid} >= int64_t{c.videosCounted} + k.rules().videoRedpackAhead)
        return refuse(k, "no counted video left for a packet");
    const int64_t amount = uniform(k.rng, k.rules().videoRedpackMin, k.rules().videoRedpackMax);
    if (!hasRoom(k, amount)) return refuse(k, "nothing to pay");
    // A packet claimed for an order milestone pays once a day per milestone reached.
    const auto milestone = intMember(k.json, "milestone");
    if (milestone) {
        if (auto why = garden::milestoneRefusal(c, *milestone)) return refuse(k, *why);
        if (!k.tx.claim("milestone", garden::MilestoneClaimKey(k.p.row.uid, k.p.today, *milestone), k.p.row.id, k.p.now))
            return refuse(k, "milestone already paid");
    }
    if (!k.tx.claim("video", id, k.p.row.id, k.p.now)) return refuse(k, "video already paid");
    auto o = pay(k, amount, "video " + id);
    if (!o.ok) return o;
    ++c.videoRedpackDayNum;
    ++c.videoRedpackPaid;
    return o;
}

// Kind 6: the money tree; it rests after a few payments, and pays a few times a day.
CreditOutcome moneyTree(const Credit& k) {
    Counters& c = k.c();
    if (auto why = garden::treeRefusal(k.cfg, c, k.p.now)) return refuse(k, *why);
    auto o = pay(k, uniform(k.rng, k.rules().treeRedpackMin, k.rules().treeRedpackMax), "money tree");
    if (!o.ok) return o;
    garden::treePaid(k.cfg, c, k.p.now);
    o.extra["treeRedPackgeDayNum"] = c.treeDayNum;
    return o;
}

// Kind 7: check-in reward, once per threshold, when the streak reaches it.
CreditOutcome checkIn(const Credit& k) {
    Counters& c = k.c();
    const auto& r = k.rules();
    auto index = indexMember(k.json, r.signDays.size());
    if (!index) return refuse(k, "no such check-in reward");
    const int32_t threshold = r.signDays[*index];
    if (std::find(c.signList.begin(), c.signList.end(), threshold) != c.signList.end())
        return refuse(k, "check-in reward already collected");
    // The day's streak step is saved after the reward is asked for: grant today's step if the saved
    // streak has not grown today.
    const int64_t saved = k.p.client().value("completeSignContinuityDay", 0);
    const bool stepToday = c.signStreakDay < k.p.today;
    if (saved + (stepToday ? 1 : 0) < threshold) return refuse(k, "streak too short");
    const int64_t amount = r.signRewards[*index];
    if (!hasRoom(k, amount)) return refuse(k, "nothing to pay");
    if (!k.tx.claim("sign", fmt::format("{}:{}", k.p.row.uid, threshold), k.p.row.id, k.p.now))
        return refuse(k, "check-in reward already collected");
    auto o = pay(k, amount, fmt::format("check-in {}", threshold));
    if (!o.ok) return o;
    if (saved < threshold) {
        k.p.client()["completeSignContinuityDay"] = saved + 1;
        c.signStreakDay = k.p.today;
    }
    c.signList.push_back(threshold);
    o.extra["signDayRewardList"] = c.signList;
    return o;
}

// Kind 8: a garden order sold, within the day's quota and the order cool-down.
CreditOutcome orderSale(const Credit& k) {
    Counters& c = k.c();
    if (auto why = garden::orderSaleRefusal(k.cfg, c, k.p.now, k.p.today)) return refuse(k, *why);
    auto o = pay(k, k.cfg.dataInt("rewardGoldNumOnCommitOrder"), "order sale");
    if (!o.ok) return o;
    garden::orderSold(c, k.p.now);
    // The gold tiers' order condition reads this count on both sides.
    o.extra["orderTotalCountForCompleted"] = c.orderCompletedTotal;
    return o;
}

// Kind 9: a level passed. The body names no level, so a rate is what bounds a replay: a token
// bucket lets a burst of quick wins through and then one pass per refill time, within a day's cap.
CreditOutcome levelPass(const Credit& k) {
    Counters& c = k.c();
    const auto& r = k.rules();
    if (r.levelPassDayLimit > 0 && c.levelDayNum >= r.levelPassDayLimit) return refuse(k, "daily level passes used");
    int64_t tat = c.levelTatMs;
    if (r.levelPassRefillMs > 0) {
        tat = std::max(tat, k.p.now);
        if (tat - k.p.now > int64_t{r.levelPassBurst - 1} * r.levelPassRefillMs)
            return refuse(k, "levels passed faster than they can be played");
    }
    auto o = pay(k, k.cfg.dataInt("rewardGoldNumOnPassLevel"), fmt::format("level {}", k.p.row.curLevelID));
    if (!o.ok) return o;
    ++k.p.row.curLevelID;
    ++c.levelDayNum;
    if (r.levelPassRefillMs > 0) c.levelTatMs = tat + r.levelPassRefillMs;
    o.extra["curLevelID"] = k.p.row.curLevelID;
    return o;
}

using Handler = CreditOutcome (*)(const Credit&);

// By kind; index 0 is unused.
constexpr std::array<Handler, 10> kHandlers = {
    nullptr, newPlayerPacket, wheel, wheel, saveBox, videoPacket, moneyTree, checkIn, orderSale, levelPass,
};

} // namespace

bool isGoldKind(int type) { return protocol::IsGold(type); }

CreditOutcome applyCredit(const ServerConfig& cfg, Tx& tx, PlayerContext& p, int type, const ojson& json,
                          std::mt19937_64& rng) {
    const Credit k{cfg, tx, p, type, json, rng};
    if (type < 1 || type >= static_cast<int>(kHandlers.size())) return refuse(k, "unknown kind");
    return kHandlers[static_cast<size_t>(type)](k);
}

} // namespace popgrove::server
