#pragma once
// The operator's view of one player: balances, the server's counters in words, the client-kept
// record, withdrawals and recent ledger rows. Times are shown in the day zone; counters that hold
// nothing yet (no day, no time) show "—".

#include "config/ServerConfig.h"
#include "storage/Records.h"

#include <string>
#include <vector>

namespace popgrove::server {

std::string describePlayer(const ServerConfig& cfg, const PlayerRow& p, const std::vector<WithdrawalRow>& withdrawals,
                           const std::vector<LedgerRow>& ledger);
// "YYYY-MM-DD HH:MM:SS" in the zone, or "—" for 0.
std::string timeText(int64_t epochMs, int offsetMinutes);

} // namespace popgrove::server
