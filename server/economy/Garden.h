#pragma once
// The orchard's rules on the server: when the money tree (kind 6) may pay, when an order sale
// (kind 8) may be credited, when a red packet claimed for an order milestone may pay, and how far
// an uploaded seed stock may go. Each check reads the player's counters (already rolled to today)
// and answers a refusal reason, or none; the paying credit then records itself with the *Paid
// call. No SQL, no HTTP: the credit handlers (Credits.cpp) and the save (Save.cpp) call these.

#include "config/ServerConfig.h"
#include "economy/PlayerState.h"

#include <optional>
#include <string>

namespace popgrove::server::garden {

// Kind 6: within the day's cap (totalTreeRedPackgeDayNum), outside the tree's rest (treeCdTime
// after treePaymentsPerRest payments, less the network's slack) and not faster than
// treeMinIntervalMs.
std::optional<std::string> treeRefusal(const ServerConfig& cfg, const Counters& c, int64_t now);
void treePaid(const ServerConfig& cfg, Counters& c, int64_t now);

// Kind 8: within the day's quota (totalOrderDay) and after the order cool-down (orderMinIntervalMs,
// the client's orderCDTime less slack) unless a new day began since the last sale: the client's new
// day ends its cool-down.
std::optional<std::string> orderSaleRefusal(const ServerConfig& cfg, const Counters& c, int64_t now, int64_t today);
void orderSold(Counters& c, int64_t now);

// Milestones of orders sold in a day that earn a red packet.
inline constexpr int kMilestones[] = {3, 6, 10};
// A kind-5 packet claimed for milestone `m` (its extra member "milestone"): m must be a milestone
// reached today; the order that completes it may not be sold yet, so one sale short counts. The
// once-a-day claim is the caller's (key: MilestoneClaimKey).
std::optional<std::string> milestoneRefusal(const Counters& c, int64_t m);
std::string MilestoneClaimKey(const std::string& uid, int64_t today, int64_t m);

// The most seeds a player can hold: the seed rewards of every level passed and of every counted
// rewarded video (the planting screen's seed video) together.
int64_t seedStockBound(int32_t curLevelID, const Counters& c);
// Whether an uploaded seed stock ({"mkeys","mvalues"}, already type-checked) stays within it.
bool seedStockAllowed(const ojson& dic, int32_t curLevelID, const Counters& c);

} // namespace popgrove::server::garden
