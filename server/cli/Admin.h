#pragma once
// Operator commands on the storage: list, settle and reject payouts (a rejection returns the coins
// with a ledger row), show one player, apply migrations. Output goes to stdout; errors throw.

#include "config/ServerConfig.h"

#include <cstdint>
#include <string>

namespace popgrove::server {

int payoutsList(const ServerConfig& cfg);
int payoutSettle(const ServerConfig& cfg, int64_t id);
int payoutReject(const ServerConfig& cfg, int64_t id);
int showPlayer(const ServerConfig& cfg, const std::string& uid);
int migrateCommand(const ServerConfig& cfg);

} // namespace popgrove::server
