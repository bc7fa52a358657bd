// The save message: only the client-kept fields, each type- and range-checked. Which members a save
// carries and which of them the server keeps is the protocol's field table (protocol/PlayerRecord.h):
// server-kept ones (balances, level, wheel count, check-in list...) are never taken from a save. The
// video count is taken only while no reward-callback secret is set, and then by at most the day's
// bound.
#include "economy/Garden.h"
#include "economy/Rules.h"
#include "protocol/PlayerRecord.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <map>
#include <type_traits>

namespace popgrove::server {
namespace {

using protocol::PlayerRecord;

constexpr int64_t kTickMax = 3'200'000'000'000'000'000; // beyond year 9999 in 100 ns ticks
constexpr int64_t kIntMax = 10'000'000;                 // a count the game never reaches
constexpr int64_t kNestedIntMax = 100'000'000;          // seed codes and watering seconds of a plot
constexpr size_t kDicMax = 64;

// Tighter bounds of some counters; any other int member takes [0, kIntMax].
int64_t upperBound(std::string_view name) {
    using protocol::NameOf;
    static const std::map<std::string_view, int64_t> bounds = {
        {NameOf(&PlayerRecord::orderDayNum), 10'000},
        {NameOf(&PlayerRecord::wormDayNum), 10'000},
        {NameOf(&PlayerRecord::waterDayNum), 10'000},
        {NameOf(&PlayerRecord::freeWater), 10'000},
        {NameOf(&PlayerRecord::clickTreeTimes), 10'000},
        {NameOf(&PlayerRecord::completeWaterOrWormNumDay), 100'000},
        {NameOf(&PlayerRecord::completeSignContinuityDay), 100'000},
        {NameOf(&PlayerRecord::loginGameContinueDay), 100'000},
        {NameOf(&PlayerRecord::getFalseMoneyTimes), 1'000'000},
        {NameOf(&PlayerRecord::boxRedPackageNum_cur), 100'000'000},
        {NameOf(&PlayerRecord::boxRedPackageNum_before), 100'000'000},
    };
    auto it = bounds.find(name);
    return it == bounds.end() ? kIntMax : it->second;
}

bool intIn(const ojson& v, int64_t lo, int64_t hi) {
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
    int64_t n = v.get<int64_t>();
    return n >= lo && n <= hi;
}

// A value of a dictionary, by its type in the record: a nested record is an object of its known
// members only, ints non-negative, tick times within the calendar.
template <class T> bool validValue(const ojson& v, int64_t intMax) {
    if constexpr (std::is_same_v<T, bool>) {
        return v.is_boolean();
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return intIn(v, 0, intMax);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return intIn(v, 0, kTickMax);
    } else {
        static_assert(protocol::WireRecord<T>, "a dictionary value of the record");
        if (!v.is_object()) return false;
        for (auto it = v.begin(); it != v.end(); ++it)
            if (!protocol::detail::KnownField<T>(it.key())) return false;
        auto one = [&](const auto& f) {
            auto m = v.find(f.name);
            return m == v.end() || validValue<std::decay_t<decltype(T{}.*f.member)>>(*m, kNestedIntMax);
        };
        return std::apply([&](const auto&... f) { return (one(f) && ...); }, protocol::Schema<T>::fields);
    }
}

// A dictionary travels as a JSON text of {"mkeys":[...],"mvalues":[...]}.
template <class V> std::optional<ojson> parseDic(const ojson& v) {
    if (!v.is_string()) return std::nullopt;
    ojson d = ojson::parse(v.get<std::string>(), nullptr, false);
    if (d.is_discarded() || !d.is_object() || d.size() != 2) return std::nullopt;
    auto k = d.find("mkeys"), val = d.find("mvalues");
    if (k == d.end() || val == d.end() || !k->is_array() || !val->is_array()) return std::nullopt;
    if (k->size() > kDicMax || val->size() > kDicMax) return std::nullopt;
    for (const auto& key : *k)
        if (!intIn(key, 0, 100'000)) return std::nullopt;
    for (const auto& x : *val)
        if (!validValue<V>(x, kIntMax)) return std::nullopt;
    return d;
}

// A streak grows by at most one per server day; a fall (reset) is always taken.
int64_t boundedStreak(int64_t old, int64_t proposed, int64_t& lastGrowthDay, int64_t today) {
    if (proposed <= old) return proposed;
    int64_t room = lastGrowthDay == kNever ? 1 : std::max<int64_t>(0, today - lastGrowthDay);
    int64_t v = std::min(proposed, old + room);
    if (v > old) lastGrowthDay = today;
    return v;
}

template <class T> struct DicValue {};
template <class V> struct DicValue<protocol::Dictionary_Ser<int, V>> { using type = V; };

// One save member against one field of the table.
struct SaveMember {
    const ServerConfig& cfg;
    PlayerContext& p;
    SaveOutcome& out;
    const std::string& key;
    const ojson& v;
    bool matched = false;

    template <class T> void operator()(const protocol::Field<PlayerRecord, T>& f) {
        if (matched || !(f.flags & protocol::kUploaded) || protocol::FindPlayerField(f.name)->uploadName() != key)
            return;
        matched = true;
        if (protocol::detail::SameMember(f.member, &PlayerRecord::totalVideoNum)) return videos();
        if (f.flags & protocol::kServerKept) return ignore();
        if constexpr (requires { typename DicValue<T>::type; }) {
            auto dic = parseDic<typename DicValue<T>::type>(v);
            if (!dic) return ignore();
            if (protocol::detail::SameMember(f.member, &PlayerRecord::seedCodeNumDic) &&
                !garden::seedStockAllowed(*dic, p.row.curLevelID, p.counters))
                return ignore();
            p.client()[f.name] = std::move(*dic);
        } else if constexpr (std::is_same_v<T, float>) {
            // The pseudo-money balance is capped at 199.99 by the client; anything above is not its.
            if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 199.995) return ignore();
            p.client()[f.name] = v.get<double>();
        } else if constexpr (std::is_same_v<T, int64_t>) {
            if (!intIn(v, 0, kTickMax)) return ignore();
            p.client()[f.name] = v.get<int64_t>();
        } else if constexpr (std::is_same_v<T, int32_t>) {
            if (!intIn(v, 0, upperBound(f.name))) return ignore();
            int64_t n = v.get<int64_t>();
            if (protocol::detail::SameMember(f.member, &PlayerRecord::completeSignContinuityDay))
                n = boundedStreak(p.client().value(f.name, int64_t{0}), n, p.counters.signStreakDay, p.today);
            else if (protocol::detail::SameMember(f.member, &PlayerRecord::loginGameContinueDay))
                n = boundedStreak(p.client().value(f.name, int64_t{0}), n, p.counters.loginStreakDay, p.today);
            p.client()[f.name] = n;
        } else {
            // Texts and lists are never client-kept; a table that made one so needs a check here first.
            spdlog::error("[save] no check for the uploaded member \"{}\"; ignored", key);
            return ignore();
        }
        ++out.accepted;
    }

    void ignore() { out.ignored.push_back(key); }

    void videos() {
        if (!cfg.rewardCallbackSecret.empty()) return; // the verified callbacks count, not the client
        if (!intIn(v, 0, kIntMax)) return ignore();
        Counters& c = p.counters;
        const int64_t claimed = v.get<int64_t>() - c.totalVideoNum;
        if (claimed <= 0) return; // an older upload, or the count the server already reset
        const int64_t room = std::max<int64_t>(0, int64_t{cfg.maxVideosPerDay} - c.videosOn(p.today));
        const auto added = static_cast<int32_t>(std::min(claimed, room));
        c.countVideos(p.today, added);
        if (added > 0) ++out.accepted;
        if (added < claimed) out.ignored.push_back(key + " beyond the day's bound");
    }
};

} // namespace

SaveOutcome applySave(const ServerConfig& cfg, PlayerContext& p, const ojson& body) {
    SaveOutcome out;
    for (auto it = body.begin(); it != body.end(); ++it) {
        const std::string& key = it.key();
        if (key == "uid" || key == "appVersion") continue; // the save body's own members
        SaveMember member{cfg, p, out, key, it.value()};
        std::apply([&](const auto&... f) { (member(f), ...); }, protocol::Schema<PlayerRecord>::fields);
        if (!member.matched) out.ignored.push_back(key);
    }
    return out;
}

} // namespace popgrove::server
