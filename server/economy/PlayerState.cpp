/*
 * Moves a player's state between its stored text, the counters the rules work on and the record
 * the client reads. One table, kFields, pairs each stored counter name with a member pointer; the
 * fast scanner, the general parser and the writer all walk it, so they agree on names and order.
 * Counters text tries the scanner first and the JSON library second, while client data is laid
 * over defaults taken from the protocol's field table. buildUserInfo joins both with the player
 * row. Video counts carry their own day stamp, so they stay right whether or not rollTo has run.
 */
#include "economy/PlayerState.h"

#include "protocol/PlayerRecord.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <climits>
#include <string_view>

namespace popgrove::server {
namespace {

// A missing or null member leaves `out` as it was, so the caller's default stands.
template <typename T> void get(const ojson& j, const char* k, T& out) {
    auto it = j.find(k);
    if (it != j.end() && !it->is_null()) out = it->get<T>();
}

} // namespace

// Returns the day in force, which never moves back: with day 100, a call for 99 clears nothing and
// returns 100, while a call for 103 stores 100 in prevActiveDay and zeroes the daily counts. On
// the first roll prevActiveDay takes kNever. The videoDay group is left alone because countVideos
// rolls it.
int64_t Counters::rollTo(int64_t today) {
    if (day != kNever && today <= day) return day;
    prevActiveDay = day;
    day = today;
    spinNum = 0;
    spinGoldDay = 0;
    spinRedDay = 0;
    treeDayNum = 0;
    orderSaleDayNum = 0;
    videoRedpackDayNum = 0;
    levelDayNum = 0;
    spinVideoNum = 0;
    return day;
}

// The first video on a new day moves the old day's count aside. With 4 videos on day 10, one more
// on day 12 gives videoPrevDay 10, videoPrevNum 4, videoDay 12 and videoDayNum 1. A daily-mode
// red-packet withdrawal zeroes totalVideoNum but not videosCounted, so the two may differ.
void Counters::countVideos(int64_t today, int32_t n) {
    if (n <= 0) return;
    if (videoDay != today) {
        if (videoDay != kNever) {
            videoPrevNum = videoDayNum;
            videoPrevDay = videoDay;
        }
        videoDay = today;
        videoDayNum = 0;
    }
    videoDayNum += n;
    totalVideoNum += n;
    videosCounted += n;
}

int32_t Counters::videosOn(int64_t today) const { return videoDay == today ? videoDayNum : 0; }

// When the stamp is not today's, the stamped day is itself the last one with videos; kNever means
// there was none.
int64_t Counters::videoDayBefore(int64_t today) const { return videoDay == today ? videoPrevDay : videoDay; }

int32_t Counters::videosBefore(int64_t today) const {
    if (videoDay == kNever) return 0;
    return videoDay == today ? videoPrevNum : videoDayNum;
}

namespace {

using Field = CounterField;

// The order is the stored text's and the columns'.
constexpr Field kFields[] = {
    {"day", &Counters::day, nullptr},
    {"spinNum", nullptr, &Counters::spinNum},
    {"spinGoldDay", &Counters::spinGoldDay, nullptr},
    {"spinRedDay", &Counters::spinRedDay, nullptr},
    {"treeDayNum", nullptr, &Counters::treeDayNum},
    {"orderSaleDayNum", nullptr, &Counters::orderSaleDayNum},
    {"videoRedpackDayNum", nullptr, &Counters::videoRedpackDayNum},
    {"levelDayNum", nullptr, &Counters::levelDayNum},
    {"boxPaidDay", &Counters::boxPaidDay, nullptr},
    {"treeStreak", nullptr, &Counters::treeStreak},
    {"treeRestUntilMs", &Counters::treeRestUntilMs, nullptr},
    {"treeRestFromMs", &Counters::treeRestFromMs, nullptr},
    {"treeLastMs", &Counters::treeLastMs, nullptr},
    {"orderCompletedTotal", nullptr, &Counters::orderCompletedTotal},
    {"orderLastMs", &Counters::orderLastMs, nullptr},
    {"inviteFriendNum", nullptr, &Counters::inviteFriendNum},
    {"totalVideoNum", nullptr, &Counters::totalVideoNum},
    {"videosCounted", nullptr, &Counters::videosCounted},
    {"videoRedpackPaid", nullptr, &Counters::videoRedpackPaid},
    {"videoDay", &Counters::videoDay, nullptr},
    {"videoDayNum", nullptr, &Counters::videoDayNum},
    {"videoPrevNum", nullptr, &Counters::videoPrevNum},
    {"enterGameTimes", nullptr, &Counters::enterGameTimes},
    {"levelTatMs", &Counters::levelTatMs, nullptr},
    {"signList", nullptr, nullptr},
    {"signStreakDay", &Counters::signStreakDay, nullptr},
    {"loginStreakDay", &Counters::loginStreakDay, nullptr},
    {"spinVideoNum", nullptr, &Counters::spinVideoNum},
    {"videoPrevDay", &Counters::videoPrevDay, nullptr},
    {"prevActiveDay", &Counters::prevActiveDay, nullptr},
    {"boxPaidVideoDay", &Counters::boxPaidVideoDay, nullptr},
    {"seenMs", &Counters::seenMs, nullptr},
};

} // namespace

std::span<const CounterField> counterFields() { return kFields; }

namespace {

// Reads the flat text the server wrote ({"name":integer,...,"signList":[integers]}) without building
// a document: a migration reads every player's. Anything else (spaces, fractions, strings, numbers out
// of a field's range) returns false and the general parser decides.
bool scanCounters(std::string_view t, Counters& c) {
    size_t i = 0;
    auto at = [&](char ch) { return i < t.size() && t[i] == ch; };
    // Leaves `i` just past the number. The digit limit lets 19-digit values through, and
    // from_chars then rejects those beyond int64, such as 9999999999999999999.
    auto integer = [&](int64_t& out) {
        size_t b = i;
        if (at('-')) ++i;
        size_t digits = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        if (i == digits || i - digits > 19) return false;
        if (i < t.size() && (t[i] == '.' || t[i] == 'e' || t[i] == 'E')) return false;
        return std::from_chars(t.data() + b, t.data() + i, out).ec == std::errc();
    };
    if (!at('{')) return false;
    ++i;
    if (at('}')) return i + 1 == t.size();
    for (;;) {
        if (!at('"')) return false;
        size_t k = ++i;
        while (i < t.size() && t[i] != '"' && t[i] != '\\') ++i;
        // A backslash also ends the key loop and fails here, so escaped names are left to the
        // general parser.
        if (!at('"')) return false;
        std::string_view key = t.substr(k, i - k);
        ++i;
        if (!at(':')) return false;
        ++i;
        // Stays null for an unknown name; its value must still be an integer, and is then dropped.
        const Field* f = nullptr;
        for (const auto& cand : kFields)
            if (key == cand.name) f = &cand;
        if (f && !f->wide && !f->narrow) { // signList
            if (!at('[')) return false;
            ++i;
            std::vector<int32_t> list;
            // Only an empty list may close at once: "[]" ends the loop here, while "[1,]" fails
            // because a number must follow the comma.
            while (!(list.empty() && at(']'))) {
                int64_t v = 0;
                if (!integer(v) || v < INT32_MIN || v > INT32_MAX) return false;
                list.push_back(static_cast<int32_t>(v));
                if (at(']')) break;
                if (!at(',')) return false;
                ++i;
            }
            ++i;
            c.signList = std::move(list);
        } else {
            int64_t v = 0;
            if (!integer(v)) return false;
            if (f && f->wide) c.*(f->wide) = v;
            else if (f) {
                if (v < INT32_MIN || v > INT32_MAX) return false;
                c.*(f->narrow) = static_cast<int32_t>(v);
            }
        }
        if (at(',')) {
            ++i;
            continue;
        }
        if (!at('}')) return false;
        return i + 1 == t.size();
    }
}

} // namespace

Counters parseCounters(const std::string& text) {
    Counters c;
    if (scanCounters(text, c)) return c;
    // The scanner may have filled some fields before it gave up; without this reset they would
    // survive where the text has a null or no member.
    c = Counters{};
    ojson j = ojson::parse(text); // the server's own text: a failure is a storage fault and throws
    for (const auto& f : kFields) {
        if (f.wide) get(j, f.name, c.*(f.wide));
        else if (f.narrow) get(j, f.name, c.*(f.narrow));
        else get(j, f.name, c.signList);
    }
    return c;
}

// Writes without spaces and in table order, the form scanCounters accepts. Names go out unescaped,
// so a table name must not hold a quote or a backslash.
std::string dumpCounters(const Counters& c) {
    std::string s;
    s.reserve(512);
    s.push_back('{');
    for (const auto& f : kFields) {
        if (s.size() > 1) s.push_back(',');
        s.push_back('"');
        s += f.name;
        s += "\":";
        if (f.wide) s += std::to_string(c.*(f.wide));
        else if (f.narrow) s += std::to_string(c.*(f.narrow));
        else {
            s.push_back('[');
            for (size_t k = 0; k < c.signList.size(); ++k) {
                if (k) s.push_back(',');
                s += std::to_string(c.signList[k]);
            }
            s.push_back(']');
        }
    }
    s.push_back('}');
    return s;
}

ojson defaultClientData() {
    const ojson fresh = protocol::Write(protocol::PlayerRecord{});
    ojson j = ojson::object();
    for (const auto& f : protocol::PlayerFields())
        if (protocol::ServerStoresFromSave(f.name)) j[std::string(f.name)] = fresh.at(std::string(f.name));
    return j;
}

ojson parseClientData(const std::string& text) {
    static const ojson defaults = defaultClientData();
    ojson out = defaults;
    try {
        // The whole text is parsed before a slot is written, so a throw leaves `out` equal to the
        // defaults. Keys without a slot are dropped, and valid JSON that is not an object gives
        // the defaults without a log line.
        ojson j = ojson::parse(text);
        if (j.is_object())
            for (auto it = j.begin(); it != j.end(); ++it)
                if (auto slot = out.find(it.key()); slot != out.end()) *slot = std::move(it.value());
    } catch (const std::exception& e) {
        spdlog::error("[economy] damaged client data, using defaults: {}", e.what());
    }
    return out;
}

ojson buildUserInfo(const PlayerRow& p, const Counters& c, const ojson& cl, int offsetMinutes) {
    // Starting from a full fresh record fixes the key order, since assigning to a present key
    // keeps its place. The row's and counters' values are written after the client's, so they win.
    ojson u = protocol::Write(protocol::PlayerRecord{});
    for (auto it = cl.begin(); it != cl.end(); ++it)
        if (protocol::ServerStoresFromSave(it.key())) u[it.key()] = it.value();
    u["inviteId"] = p.inviteId;
    u["uid"] = p.uid;
    u["curLevelID"] = p.curLevelID;
    u["orderTotalCountForCompleted"] = c.orderCompletedTotal;
    // Zero means no rest and is sent as it is, not as the ticks of 1970. A rest from 1000 ms with
    // offset 480 gives 621355968000000000 + (1000 + 28800000) x 10000 = 621356256010000000.
    u["treeCDTime"] = c.treeRestFromMs > 0 ? ticksOf(c.treeRestFromMs, offsetMinutes) : 0;
    u["treeRedPackgeDayNum"] = c.treeDayNum;
    u["goldNum"] = p.gold;
    u["redPackageNum"] = p.redpack;
    u["spinNum"] = c.spinNum;
    u["enterGameTimes"] = c.enterGameTimes;
    u["signDayRewardList"] = c.signList;
    u["inviteFirendNum"] = c.inviteFriendNum;
    u["totalVideoNum"] = c.totalVideoNum;
    return u;
}

} // namespace popgrove::server
