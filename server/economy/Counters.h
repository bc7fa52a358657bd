#pragma once
// The server-owned counters of a player (daily limits, interval stamps, check-in list, video
// count...): plain data kept in the player row's columns, one per field of counterFields(). Their
// rules live in economy/PlayerState.cpp. No dependencies.

#include <cstdint>
#include <span>
#include <vector>

namespace popgrove::server {

constexpr int64_t kNever = INT64_MIN / 4;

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
    int64_t videoPrevDay = kNever;    // the day of videoPrevNum
    int64_t prevActiveDay = kNever;   // the last day before `day` on which the player made a request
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

// One counter: its name (the column's, and the key of the older JSON text) and its member; signList
// has neither member (its column holds the list as "[1,2,3]").
struct CounterField {
    const char* name;
    int64_t Counters::*wide;
    int32_t Counters::*narrow;
};
// In column order.
std::span<const CounterField> counterFields();

} // namespace popgrove::server
