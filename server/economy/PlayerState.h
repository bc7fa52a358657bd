#pragma once
// A player's state as the economy rules see it: the server-owned counters (daily limits, interval
// stamps, check-in list, video count...) and the client-kept record fields the save message may
// change. Both persist as JSON texts in the player row; this module reads, writes and rolls them to
// a new day, and builds the player record (UserInfo) in the client's key order for the login answer.
// Depends on config/ and storage/Records.h; no SQL, no HTTP.

#include "config/GameRecords.h"
#include "protocol/Day.h"
#include "storage/Records.h"

#include <cstdint>
#include <string>
#include <vector>

namespace popgrove::server {

constexpr int64_t kNever = INT64_MIN / 4;

// Calendar days of the server's day zone: the protocol's day rule.
inline int64_t dayOf(int64_t epochMs, int offsetMinutes) { return protocol::DayIndex(epochMs, offsetMinutes); }

// The record's date-time ticks (100 ns since 0001-01-01, local time of the day zone) of a time.
constexpr int64_t kTicks19700101 = 621'355'968'000'000'000;
inline int64_t ticksOf(int64_t epochMs, int offsetMinutes) {
    return kTicks19700101 + (epochMs + int64_t{offsetMinutes} * 60000) * 10000;
}

struct Counters {
    // Daily: valid for `day`, reset when a request arrives on a later day.
    int64_t day = kNever;
    int32_t spinNum = 0;
    int64_t spinGoldDay = 0;
    int64_t spinRedDay = 0;
    int32_t treeDayNum = 0;
    int32_t orderSaleDayNum = 0;
    int32_t videoRedpackDayNum = 0;
    int32_t levelDayNum = 0;
    int32_t spinVideoNum = 0; // wheel videos counted today (the wheel's placement)
    // Lasting.
    int64_t boxPaidDay = kNever;
    int32_t treeStreak = 0; // payments since the tree last rested
    int64_t treeRestUntilMs = 0;
    int64_t treeRestFromMs = 0; // when the tree last began to rest; 0 never
    int64_t treeLastMs = 0;
    int32_t orderCompletedTotal = 0;
    int64_t orderLastMs = 0;
    int32_t inviteFriendNum = 0;
    // Rewarded videos counted (verified callbacks, or the bounded upload without a secret): since the
    // last daily-mode red-packet withdrawal, in total, and per day (the save box's clamp).
    int32_t totalVideoNum = 0;
    int32_t videosCounted = 0;
    int32_t videoRedpackPaid = 0; // kind 5 packets ever paid, held to videosCounted
    int64_t videoDay = kNever;
    int32_t videoDayNum = 0;
    int32_t videoPrevNum = 0;
    int64_t videoPrevDay = kNever; // the day of videoPrevNum
    int64_t prevActiveDay = kNever; // the last day before `day` on which the player made a request
    int64_t boxPaidVideoDay = kNever; // the day whose videos the save box last paid
    int32_t enterGameTimes = 0;
    // Level-pass token bucket as a theoretical arrival time: a pass is due no earlier than this less
    // the burst allowance.
    int64_t levelTatMs = 0;
    std::vector<int32_t> signList;
    // Day on which the saved check-in streak / login streak last grew.
    int64_t signStreakDay = kNever;
    int64_t loginStreakDay = kNever;
    // The latest time a request of the player acted at (epoch ms): none acts earlier.
    int64_t seenMs = 0;

    // Resets the daily counters when `today` is later than their day; an earlier day (a clock or a
    // zone set back) is not taken. Returns the day in force.
    int64_t rollTo(int64_t today);
    void countVideos(int64_t today, int32_t n);
    // Videos counted on `today`.
    int32_t videosOn(int64_t today) const;
    // Videos of the last day before `today` on which any was counted.
    int32_t videosBefore(int64_t today) const;
    // That day (kNever when none).
    int64_t videoDayBefore(int64_t today) const;
};

Counters parseCounters(const std::string& text);
std::string dumpCounters(const Counters& c);

// Client-kept fields with their new-record values (dictionaries as {"mkeys":[],"mvalues":[]}): the
// player record's members a save may set (protocol::ServerStoresFromSave).
ojson defaultClientData();
// Parsed client data over the defaults; a damaged text gives the defaults (and is logged).
ojson parseClientData(const std::string& text);

// The full player record, members in the protocol's order, client-kept ones from `client`;
// times in the day zone.
ojson buildUserInfo(const PlayerRow& p, const Counters& c, const ojson& client, int offsetMinutes);

} // namespace popgrove::server
