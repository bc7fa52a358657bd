#pragma once
// The configuration records the client reads: GameDataConfig, GameADConfig, the withdrawal tier lists
// and the pseudo-money ladder. Records, defaults and wire form are the protocol library's; the two
// tuning records are kept here as ordered JSON (the rules read members by name), the tiers typed.
// Depends on the protocol library and nlohmann-json only; knows nothing of storage or HTTP.

#include "protocol/Configs.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace popgrove::server {

using ojson = nlohmann::ordered_json;

using protocol::FalseConfig;
using protocol::GoldConfig;
using protocol::RedPackageConfig;

// Throw std::runtime_error (protocol::WireError) naming the bad member; unknown members are refused.
GoldConfig goldFromJson(const ojson& j);
RedPackageConfig redFromJson(const ojson& j);
FalseConfig falseFromJson(const ojson& j);
ojson toJson(const FalseConfig& c);

// {"list":[...]} as the client parses GoldConfigDataArray / RedPackageConfigDataArray.
ojson tierArray(const std::vector<GoldConfig>& tiers);
ojson tierArray(const std::vector<RedPackageConfig>& tiers);

// The packaged tier lists (assets/Config), the server's default tiers.
std::vector<GoldConfig> defaultGoldTiers();
std::vector<RedPackageConfig> defaultRedTiers();

// Records with every member at its default, except has200: the server leaves the pseudo-money
// feature off unless its settings turn it on (see the example config).
ojson defaultGameDataConfig();
ojson defaultGameADConfig();
// Overrides members of `record` by those of `patch`; an unknown member or one of the wrong type
// throws std::runtime_error naming it, and `record` is unchanged.
void overrideGameDataConfig(ojson& record, const ojson& patch, const std::string& what);
void overrideGameADConfig(ojson& record, const ojson& patch, const std::string& what);

// Shortest general form of a price ("0.3", "1", "20"), as withdrawal records carry it.
std::string priceText(double price);

} // namespace popgrove::server
