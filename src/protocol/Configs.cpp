#include "protocol/Configs.h"

#include "protocol/PackagedTiers.h"  // generated from assets/Config

namespace protocol {
namespace {

void requireNonNegative(const char* what, std::int32_t id, bool ok) {
    if (!ok) throw WireError(std::string(what) + " " + std::to_string(id) + " has a negative value");
}

} // namespace

OrderedJson GameDataConfig::ToJson() const { return Write(*this); }
GameDataConfig GameDataConfig::FromJson(const Json& j) { return Read<GameDataConfig>(j); }
GameDataConfig GameDataConfig::FromJson(const OrderedJson& j) { return Read<GameDataConfig>(j); }

OrderedJson GameADConfig::ToJson() const { return Write(*this); }
GameADConfig GameADConfig::FromJson(const Json& j) { return Read<GameADConfig>(j); }
GameADConfig GameADConfig::FromJson(const OrderedJson& j) { return Read<GameADConfig>(j); }

void Schema<GoldConfig>::Check(const GoldConfig& c) {
    requireNonNegative("gold tier", c.id, c.price >= 0 && c.times >= 0 && c.goldLimit >= 0 && c.orderLimit >= 0);
}

void Schema<RedPackageConfig>::Check(const RedPackageConfig& c) {
    bool ok = c.price >= 0 && c.times >= 0 && c.redpackLimit >= 0 && c.lvlLimit >= 0 && c.loginDay >= 0 &&
              c.firendLimit >= 0 && c.videoNum >= 0;
    for (auto v : c.videoNumList) ok = ok && v >= 0;
    requireNonNegative("red-packet tier", c.id, ok);
}

void Schema<FalseConfig>::Check(const FalseConfig& c) { requireNonNegative("pseudo-money step", c.id, c.price >= 0); }

const char* PackagedGoldConfigText() { return kPackagedGoldConfig; }
const char* PackagedRedpackConfigText() { return kPackagedRedpackConfig; }

GoldConfigDataArray PackagedGoldTiers() { return Read<GoldConfigDataArray>(OrderedJson::parse(kPackagedGoldConfig)); }
RedPackageConfigDataArray PackagedRedpackTiers() {
    return Read<RedPackageConfigDataArray>(OrderedJson::parse(kPackagedRedpackConfig));
}

} // namespace protocol
