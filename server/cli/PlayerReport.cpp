/*
 * Formats a player's rows as plain text for the operator. describePlayer() collects lines in one
 * string and returns it, leaving the printing to the caller. Its dates and times go through
 * dateOfDay() and timeText(), which put a dash where a counter holds nothing. The client's own
 * record is listed key by key, with its tick times converted and its larger maps cut down to a
 * count.
 */
#include "cli/PlayerReport.h"

#include "economy/PlayerState.h"

#include <spdlog/fmt/fmt.h>

#include <chrono>

namespace popgrove::server {
namespace {

constexpr const char* kNothing = "—";

// The day is a count from 1970-01-01, so 0 gives 1970-01-01 and 19723 gives 2024-01-01. kNever
// marks a counter that holds no day yet and must be caught before the calendar arithmetic.
std::string dateOfDay(int64_t day) {
    if (day == kNever) return kNothing;
    using namespace std::chrono;
    year_month_day d{sys_days{days{day}}};
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                       static_cast<unsigned>(d.day()));
}

std::string zoneText(int offsetMinutes) {
    // The sign is printed apart from the digits. For -90 this gives 90 and so "UTC-01:30";
    // dividing -90 itself would put a second minus sign on the minutes.
    const int a = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    return fmt::format("UTC{}{:02}:{:02}", offsetMinutes < 0 ? '-' : '+', a / 60, a % 60);
}

const char* kindName(int kind) {
    switch (kind) {
    case 1: return "new-player packet";
    case 2: return "wheel gold";
    case 3: return "wheel coupons";
    case 4: return "save box";
    case 5: return "video packet";
    case 6: return "money tree";
    case 7: return "check-in";
    case 8: return "order sale";
    case 9: return "level pass";
    case kLedgerWithdrawal: return "withdrawal";
    case kLedgerRefund: return "refund";
    default: return "other";
    }
}

// The record keeps times as local date-time ticks (100 ns since 0001-01-01).
std::string ticksText(const ojson& v) {
    // The client supplies this value, so anything but an integer after 1970 shows as a dash
    // instead of throwing.
    if (!v.is_number_integer() || v.get<int64_t>() <= kTicks19700101) return kNothing;
    // 10000 ticks make one millisecond: 36,000,000,000 ticks past 1970 become 3,600,000 ms, shown
    // as 01:00:00. The offset is 0 because the record already holds local time, and adding the
    // zone would shift it twice.
    return timeText((v.get<int64_t>() - kTicks19700101) / 10000, 0);
}

// Two keys hold ticks and would be unreadable as numbers. An object with "mkeys" is shown by its
// number of entries to keep the line short, and other values appear as their JSON text.
std::string valueText(const std::string& key, const ojson& v) {
    if (key == "lastCompleteOrderTime" || key == "firstEnterGameDayTime") return ticksText(v);
    if (v.is_object() && v.contains("mkeys")) return fmt::format("{} entries", v["mkeys"].size());
    return v.dump();
}

} // namespace

std::string timeText(int64_t epochMs, int offsetMinutes) {
    if (epochMs <= 0) return kNothing;
    // The time is moved into the zone first, then the start of its day is taken off, which leaves
    // the time of day. For 1704067200000 with offset 480, day 19723 leaves 28800000 ms, so the
    // text is "2024-01-01 08:00:00". dayOf() must get the same offset, or the remainder would not
    // fit the date.
    const int64_t local = epochMs + int64_t{offsetMinutes} * 60000;
    const int64_t day = dayOf(epochMs, offsetMinutes);
    const int64_t ms = local - day * 86'400'000;
    return fmt::format("{} {:02}:{:02}:{:02}", dateOfDay(day), ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60);
}

std::string describePlayer(const ServerConfig& cfg, const PlayerRow& p, const std::vector<WithdrawalRow>& withdrawals,
                           const std::vector<LedgerRow>& ledger) {
    const int z = cfg.dayZoneOffsetMinutes;
    const Counters& c = p.counters;
    const ojson record = parseClientData(p.clientData);
    auto when = [z](int64_t ms) { return timeText(ms, z); };
    std::string s;
    auto line = [&s](const std::string& text) { s += text + "\n"; };

    line(fmt::format("player {}  invite {}  name {}  since {}", p.uid, p.inviteId,
                     p.wechatName.empty() ? kNothing : p.wechatName, when(p.createdAt)));
    line(fmt::format("level {}  gold {}  coupons {}", p.curLevelID, p.gold, p.redpack));
    line(fmt::format("day in force {} ({}); logins {}", dateOfDay(c.day), zoneText(z), c.enterGameTimes));
    line(fmt::format(
        "that day: spins {}, wheel gold {}, wheel coupons {}, tree packets {}, orders sold {}, video packets {}, "
        "levels passed {}",
        c.spinNum, c.spinGoldDay, c.spinRedDay, c.treeDayNum, c.orderSaleDayNum, c.videoRedpackDayNum, c.levelDayNum));
    line(fmt::format(
        "videos: {} since the last withdrawal, {} in all, {} on {}, {} the day before; video packets paid {}",
        c.totalVideoNum, c.videosCounted, c.videoDayNum, dateOfDay(c.videoDay), c.videoPrevNum, c.videoRedpackPaid));
    line(fmt::format("money tree: last paid {}, resting from {} until {}, payments since its rest {}",
                     when(c.treeLastMs), when(c.treeRestFromMs), when(c.treeRestUntilMs), c.treeStreak));
    line(fmt::format("orders sold in all {}, last sale {}; friends invited {}", c.orderCompletedTotal,
                     when(c.orderLastMs), c.inviteFriendNum));
    line(fmt::format("level passes: next one without waiting from {}", when(c.levelTatMs)));
    line(fmt::format("save box last collected {}", dateOfDay(c.boxPaidDay)));
    std::string signs;
    for (auto v : c.signList) signs += (signs.empty() ? "" : ", ") + std::to_string(v);
    line(fmt::format("check-in rewards taken: {}; streak last grew {}, login streak last grew {}",
                     signs.empty() ? kNothing : signs, dateOfDay(c.signStreakDay), dateOfDay(c.loginStreakDay)));
    line("record:");
    // An ordered JSON object, so the keys appear in the order the record holds them.
    for (auto it = record.begin(); it != record.end(); ++it)
        line(fmt::format("  {} {}", it.key(), valueText(it.key(), it.value())));
    line("withdrawals:");
    if (withdrawals.empty()) line(fmt::format("  {}", kNothing));
    for (const auto& w : withdrawals)
        line(fmt::format("  #{} {} tier {} {} yuan, {} {}{}", w.id, w.type == 0 ? "gold" : "red-packet", w.tierId,
                         w.price, w.status, when(w.createdAt), w.settledAt > 0 ? ", closed " + when(w.settledAt) : ""));
    line("ledger (newest first):");
    if (ledger.empty()) line(fmt::format("  {}", kNothing));
    // The rows are printed in the order received: the "newest first" heading relies on the
    // caller's query. The {:+} shows the sign of credits as well as debits.
    for (const auto& l : ledger)
        line(fmt::format("  {}  {:<17} {:<7} {:+} -> {}  {}", when(l.createdAt), kindName(l.kind), l.currency, l.amount,
                         l.balanceAfter, l.what));
    return s;
}

} // namespace popgrove::server
