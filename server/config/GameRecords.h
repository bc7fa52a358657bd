#pragma once
// The configuration records the client reads: GameDataConfig, GameADConfig, the withdrawal tier lists
// and the pseudo-money ladder. The two tuning records are kept as ordered JSON (key order and
// spelling as the client reads them) built from defaults and checked key by key when the config file
// overrides them; the tiers are typed because the withdrawal rules compute on them.
// Depends on nlohmann-json only; knows nothing of storage or HTTP.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace popgrove::server {

using ojson = nlohmann::ordered_json;

struct GoldConfig {
    int32_t id = 0;
    double price = 0;
    int32_t times = 0;
    int32_t goldLimit = 0;
    int32_t orderLimit = 0;
};

struct RedPackageConfig {
    int32_t id = 0;
    double price = 0;
    int32_t times = 0;
    int32_t redpackLimit = 0;
    int32_t lvlLimit = 0;
    int32_t loginDay = 0;
    int32_t firendLimit = 0;
    int32_t videoNum = 0;
    std::vector<int32_t> videoNumList;
};

struct FalseConfig {
    int32_t id = 0;
    double price = 0;
};

ojson toJson(const GoldConfig& c);
ojson toJson(const RedPackageConfig& c);
ojson toJson(const FalseConfig& c);
// Throw std::runtime_error naming the bad member.
GoldConfig goldFromJson(const ojson& j);
RedPackageConfig redFromJson(const ojson& j);
FalseConfig falseFromJson(const ojson& j);

// {"list":[...]} as the client parses GoldConfigDataArray / RedPackageConfigDataArray.
ojson tierArray(const std::vector<GoldConfig>& tiers);
ojson tierArray(const std::vector<RedPackageConfig>& tiers);

// Records with every member at its default (has200 is off: see the example config).
ojson defaultGameDataConfig();
ojson defaultGameADConfig();
// Overrides members of `record` by those of `patch`; an unknown member or one whose JSON type differs
// from the default's throws std::runtime_error naming it.
void overrideRecord(ojson& record, const ojson& patch, const std::string& what);

// Shortest general form of a price ("0.3", "1", "20"), as withdrawal records carry it.
std::string priceText(double price);

}  // namespace popgrove::server
