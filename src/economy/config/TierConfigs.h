// Withdrawal tiers and the pseudo-money ladder, as the money-configuration and sham-info answers
// carry them. Tier lists are JSON objects {"list":[...]}, offered in list order.
//
// A gold tier pays `price` yuan once gold above goldLimit is held and enough garden orders are
// sold; a red-packet tier once enough coupons are held and its mode's further conditions hold.
// The rules that use them are MoneyDM's.
#pragma once

#include "engine/util/Json.h"

#include <cstdint>
#include <vector>

namespace economy {

struct GoldConfig {
    std::int32_t id = 0;
    float price = 0;             // yuan
    std::int32_t times = 0;      // uses in total
    std::int32_t goldLimit = 0;  // gold held must be strictly more
    std::int32_t orderLimit = 0; // orders sold needed; 0 = none
};

struct RedPackageConfig {
    std::int32_t id = 0;
    float price = 0;
    std::int32_t times = 0;        // per calendar day (daily mode) or in total (classic mode)
    std::int32_t redpackLimit = 0; // coupons held must be at least this
    std::int32_t lvlLimit = 0;     // holds when curLevelID > lvlLimit
    std::int32_t loginDay = 0;     // classic mode
    std::int32_t firendLimit = 0;  // classic mode; spelling kept
    std::int32_t videoNum = 0;     // daily mode, when videoNumList has no entry for the use
    std::vector<std::int32_t> videoNumList;  // daily mode: videos for the 1st, 2nd, ... use of the day
};

struct FalseConfig {
    std::int32_t id = 0;
    float price = 0;  // yuan granted by that grant
};

struct GoldConfigDataArray {
    std::vector<GoldConfig> list;
};
struct RedPackageConfigDataArray {
    std::vector<RedPackageConfig> list;
};

// Readers throw RecordError on members of the wrong kind (absent members keep the defaults);
// an array object without "list" reads as an empty list.
void to_json(engine::OrderedJson& j, const GoldConfig& c);
void to_json(engine::OrderedJson& j, const RedPackageConfig& c);
void to_json(engine::OrderedJson& j, const FalseConfig& c);
void to_json(engine::OrderedJson& j, const GoldConfigDataArray& a);
void to_json(engine::OrderedJson& j, const RedPackageConfigDataArray& a);
void from_json(const engine::Json& j, GoldConfig& c);
void from_json(const engine::Json& j, RedPackageConfig& c);
void from_json(const engine::Json& j, FalseConfig& c);
void from_json(const engine::Json& j, GoldConfigDataArray& a);
void from_json(const engine::Json& j, RedPackageConfigDataArray& a);
// A JSON array of FalseConfig objects (the sham-info answer's data).
std::vector<FalseConfig> FalseConfigListFromJson(const engine::Json& j);

} // namespace economy
