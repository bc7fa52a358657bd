// Withdrawal tiers and the pseudo-money ladder, as the money-configuration and sham-info answers
// carry them (records and wire form: protocol/Configs.h). Tier lists are JSON objects
// {"list":[...]}, offered in list order; the rules that use them are MoneyDM's.
#pragma once

#include "engine/util/Json.h"
#include "protocol/Configs.h"

#include <vector>

namespace economy {

using protocol::FalseConfig;
using protocol::GoldConfig;
using protocol::GoldConfigDataArray;
using protocol::RedPackageConfig;
using protocol::RedPackageConfigDataArray;

// A JSON array of FalseConfig objects (the sham-info answer's data); throws RecordError.
std::vector<FalseConfig> FalseConfigListFromJson(const engine::Json& j);

} // namespace economy
