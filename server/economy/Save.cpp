// The save message: only the client-kept fields, each type- and range-checked. Server-owned fields
// (balances, level, wheel count, check-in list...) are never taken from a save. The video count is
// taken only while no reward-callback secret is set, and then by at most the day's bound.
#include "economy/Rules.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <map>

namespace popgrove::server {
namespace {

constexpr int64_t kTickMax = 3'200'000'000'000'000'000;  // beyond year 9999 in 100 ns ticks
constexpr size_t kDicMax = 64;

struct IntField {
    int64_t lo, hi;
};

const std::map<std::string, IntField>& intFields() {
    static const std::map<std::string, IntField> f = {
        {"orderTotalCount", {0, 10'000'000}},
        {"lastCompleteOrderTime", {0, kTickMax}},
        {"orderDayNum", {0, 10'000}},
        {"wormDayNum", {0, 10'000}},
        {"waterDayNum", {0, 10'000}},
        {"freeWater", {0, 10'000}},
        {"completeWaterOrWormNumDay", {0, 100'000}},
        {"completeSignContinuityDay", {0, 100'000}},
        {"loginGameContinueDay", {0, 100'000}},
        {"clickTreeTimes", {0, 10'000}},
        {"boxRedPackageNum_cur", {0, 100'000'000}},
        {"boxRedPackageNum_before", {0, 100'000'000}},
        {"lastLvlShowSamllRedpackge", {0, 10'000'000}},
        {"firstEnterGameDayTime", {0, kTickMax}},
        {"getFalseMoneyTimes", {0, 1'000'000}},
    };
    return f;
}

bool intIn(const ojson& v, int64_t lo, int64_t hi) {
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
    int64_t n = v.get<int64_t>();
    return n >= lo && n <= hi;
}

enum class ValueKind { Int, Bool, Order, Ground };

bool validValue(const ojson& v, ValueKind k) {
    switch (k) {
    case ValueKind::Int: return intIn(v, 0, 10'000'000);
    case ValueKind::Bool: return v.is_boolean();
    case ValueKind::Order: {
        if (!v.is_object()) return false;
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it.key() != "targetNum" && it.key() != "completeNum") return false;
        return intIn(v.value("targetNum", ojson(0)), 0, 1'000'000) && intIn(v.value("completeNum", ojson(0)), 0, 1'000'000);
    }
    case ValueKind::Ground: {
        if (!v.is_object()) return false;
        static const std::map<std::string, int> members = {{"isUnlcok", 0},   {"plantSeed", 1},  {"plantTime", 2},
                                                           {"isRandWorm", 0}, {"wormShowTime", 2}, {"wormMissTime", 2},
                                                           {"isComplete", 0}, {"waterCutTime", 1}};
        for (auto it = v.begin(); it != v.end(); ++it) {
            auto m = members.find(it.key());
            if (m == members.end()) return false;
            const ojson& x = it.value();
            if (m->second == 0 && !x.is_boolean()) return false;
            if (m->second == 1 && !intIn(x, 0, 100'000'000)) return false;
            if (m->second == 2 && !intIn(x, 0, kTickMax)) return false;
        }
        return true;
    }
    }
    return false;
}

// A dictionary travels as a JSON text of {"mkeys":[...],"mvalues":[...]}.
std::optional<ojson> parseDic(const ojson& v, ValueKind kind) {
    if (!v.is_string()) return std::nullopt;
    ojson d;
    try {
        d = ojson::parse(v.get<std::string>());
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!d.is_object() || d.size() != 2) return std::nullopt;
    auto k = d.find("mkeys"), val = d.find("mvalues");
    if (k == d.end() || val == d.end() || !k->is_array() || !val->is_array()) return std::nullopt;
    if (k->size() > kDicMax || val->size() > kDicMax) return std::nullopt;
    for (const auto& key : *k)
        if (!intIn(key, 0, 100'000)) return std::nullopt;
    for (const auto& x : *val)
        if (!validValue(x, kind)) return std::nullopt;
    return d;
}

const std::map<std::string, std::pair<std::string, ValueKind>>& dicFields() {
    static const std::map<std::string, std::pair<std::string, ValueKind>> f = {
        {"seedCodeNumDics", {"seedCodeNumDic", ValueKind::Int}},
        {"curGardenOrderDics", {"curGardenOrderDic", ValueKind::Order}},
        {"nextGardenOrderDics", {"nextGardenOrderDic", ValueKind::Order}},
        {"mGroundDics", {"mGroundDic", ValueKind::Ground}},
        {"orderRewardDayDics", {"orderRewardDayDic", ValueKind::Bool}},
        {"toolsNumDics", {"toolsNumDic", ValueKind::Int}},
    };
    return f;
}

// A streak grows by at most one per server day; a fall (reset) is always taken.
int64_t boundedStreak(int64_t old, int64_t proposed, int64_t& lastGrowthDay, int64_t today) {
    if (proposed <= old) return proposed;
    int64_t room = lastGrowthDay == kNever ? 1 : std::max<int64_t>(0, today - lastGrowthDay);
    int64_t v = std::min(proposed, old + room);
    if (v > old) lastGrowthDay = today;
    return v;
}

}  // namespace

SaveOutcome applySave(const ServerConfig& cfg, PlayerContext& p, const ojson& body) {
    SaveOutcome out;
    for (auto it = body.begin(); it != body.end(); ++it) {
        const std::string& key = it.key();
        const ojson& v = it.value();
        if (key == "uid" || key == "appVersion") continue;
        if (auto f = intFields().find(key); f != intFields().end()) {
            if (!intIn(v, f->second.lo, f->second.hi)) {
                out.ignored.push_back(key);
                continue;
            }
            int64_t n = v.get<int64_t>();
            if (key == "completeSignContinuityDay")
                n = boundedStreak(p.client().value(key, int64_t{0}), n, p.counters.signStreakDay, p.today);
            else if (key == "loginGameContinueDay")
                n = boundedStreak(p.client().value(key, int64_t{0}), n, p.counters.loginStreakDay, p.today);
            p.client()[key] = n;
            ++out.accepted;
        } else if (key == "totalVideoNum") {
            if (!cfg.rewardCallbackSecret.empty()) continue;  // the verified callbacks count, not the client
            if (!intIn(v, 0, 10'000'000)) {
                out.ignored.push_back(key);
                continue;
            }
            Counters& c = p.counters;
            const int64_t claimed = v.get<int64_t>() - c.totalVideoNum;
            if (claimed <= 0) continue;  // an older upload, or the count the server already reset
            const int64_t room = std::max<int64_t>(0, int64_t{cfg.maxVideosPerDay} - c.videosOn(p.today));
            const auto added = static_cast<int32_t>(std::min(claimed, room));
            c.countVideos(p.today, added);
            if (added > 0) ++out.accepted;
            if (added < claimed) out.ignored.push_back("totalVideoNum beyond the day's bound");
        } else if (key == "falseMoneyNum") {
            // The pseudo-money balance is capped at 199.99 by the client; anything above is not its.
            if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 199.995) {
                out.ignored.push_back(key);
                continue;
            }
            p.client()[key] = v.get<double>();
            ++out.accepted;
        } else if (auto d = dicFields().find(key); d != dicFields().end()) {
            auto dic = parseDic(v, d->second.second);
            if (!dic) {
                out.ignored.push_back(key);
                continue;
            }
            p.client()[d->second.first] = std::move(*dic);
            ++out.accepted;
        } else {
            out.ignored.push_back(key);
        }
    }
    return out;
}

}  // namespace popgrove::server
