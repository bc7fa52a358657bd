/*
 * Converts configuration records between JSON and the protocol library's types and supplies their
 * defaults. Tiers and ladder steps are read strictly, one object at a time. The two tuning records
 * stay JSON but pass through their typed form whenever a patch is applied, so a patch is checked
 * against the real members.
 */
#include "config/GameRecords.h"

#include <cstdio>
#include <stdexcept>

namespace popgrove::server {
namespace {

constexpr protocol::ReadOptions kStrict{.rejectUnknown = true};

// Settings errors read as "<what>: ..." rather than with the record's wire name.
template <class R> void overrideTyped(ojson& record, const ojson& patch, const std::string& what) {
    try {
        // The existing record is read without kStrict; only the patch below is refused for unknown
        // members. Members the patch leaves out keep the record's values.
        R typed = protocol::Read<R>(record);
        protocol::ReadOver(patch, typed, kStrict);
        // Assigned last, after both reads have succeeded, so a throw above leaves the record as it
        // was.
        record = protocol::Write(typed);
    } catch (const protocol::WireError& e) {
        throw std::runtime_error(what + ": " + e.what());
    }
}

} // namespace

GoldConfig goldFromJson(const ojson& j) { return protocol::Read<GoldConfig>(j, kStrict); }
RedPackageConfig redFromJson(const ojson& j) { return protocol::Read<RedPackageConfig>(j, kStrict); }
FalseConfig falseFromJson(const ojson& j) { return protocol::Read<FalseConfig>(j, kStrict); }
ojson toJson(const FalseConfig& c) { return protocol::Write(c); }

ojson tierArray(const std::vector<GoldConfig>& tiers) { return protocol::Write(protocol::GoldConfigDataArray{tiers}); }
ojson tierArray(const std::vector<RedPackageConfig>& tiers) {
    return protocol::Write(protocol::RedPackageConfigDataArray{tiers});
}

std::vector<GoldConfig> defaultGoldTiers() { return protocol::PackagedGoldTiers().list; }
std::vector<RedPackageConfig> defaultRedTiers() { return protocol::PackagedRedpackTiers().list; }

ojson defaultGameDataConfig() {
    protocol::GameDataConfig c;
    c.has200 = false;
    return protocol::Write(c);
}

ojson defaultGameADConfig() { return protocol::Write(protocol::GameADConfig{}); }

void overrideGameDataConfig(ojson& record, const ojson& patch, const std::string& what) {
    overrideTyped<protocol::GameDataConfig>(record, patch, what);
}

void overrideGameADConfig(ojson& record, const ojson& patch, const std::string& what) {
    overrideTyped<protocol::GameADConfig>(record, patch, what);
}

std::string priceText(double price) {
    char buf[32];
    // %g keeps up to six significant digits and drops trailing zeros, so 0.30 gives "0.3" and 20.0
    // gives "20".
    std::snprintf(buf, sizeof buf, "%g", price);
    return buf;
}

} // namespace popgrove::server
