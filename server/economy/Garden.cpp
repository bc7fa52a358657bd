#include "economy/Garden.h"

#include <algorithm>

#include <spdlog/fmt/fmt.h>

namespace popgrove::server::garden {
namespace {

// A payment's request may arrive late and the next one early: the rest counts from the server's
// arrival, so it is shortened by this much.
constexpr int64_t kTreeRestSlackMs = 1500;
// A won level pays at most two seed draws of four; a seed video at most one order line's need (4).
constexpr int64_t kSeedsPerLevel = 8;
constexpr int64_t kSeedsPerVideo = 4;

} // namespace

std::optional<std::string> treeRefusal(const ServerConfig& cfg, const Counters& c, int64_t now) {
    if (c.treeDayNum >= cfg.dataInt("totalTreeRedPackgeDayNum")) return "tree paid out today";
    if (now < c.treeRestUntilMs - kTreeRestSlackMs) return "tree resting";
    if (c.treeLastMs != 0 && now - c.treeLastMs < cfg.credits.treeMinIntervalMs) return "tree tapped too fast";
    return std::nullopt;
}

void treePaid(const ServerConfig& cfg, Counters& c, int64_t now) {
    ++c.treeDayNum;
    c.treeLastMs = now;
    if (++c.treeStreak >= cfg.credits.treePaymentsPerRest) {
        c.treeStreak = 0;
        c.treeRestFromMs = now;
        c.treeRestUntilMs = now + int64_t{cfg.dataInt("treeCdTime")} * 1000;
    }
}

std::optional<std::string> orderSaleRefusal(const ServerConfig& cfg, const Counters& c, int64_t now, int64_t today) {
    if (c.orderSaleDayNum >= cfg.dataInt("totalOrderDay")) return "daily orders sold";
    const bool sameDay = c.orderLastMs != 0 && dayOf(c.orderLastMs, cfg.dayZoneOffsetMinutes) >= today;
    if (sameDay && now - c.orderLastMs < cfg.credits.orderMinIntervalMs) return "order sold too soon";
    return std::nullopt;
}

void orderSold(Counters& c, int64_t now) {
    ++c.orderSaleDayNum;
    ++c.orderCompletedTotal;
    c.orderLastMs = now;
}

std::optional<std::string> milestoneRefusal(const Counters& c, int64_t m) {
    if (std::find(std::begin(kMilestones), std::end(kMilestones), m) == std::end(kMilestones)) return "no such milestone";
    if (int64_t{c.orderSaleDayNum} + 1 < m) return "milestone not reached";
    return std::nullopt;
}

std::string MilestoneClaimKey(const std::string& uid, int64_t today, int64_t m) {
    return fmt::format("{}:{}:{}", uid, today, m);
}

int64_t seedStockBound(int32_t curLevelID, const Counters& c) {
    return kSeedsPerLevel * std::max<int64_t>(0, curLevelID - 1) + kSeedsPerVideo * std::max<int64_t>(0, c.videosCounted);
}

bool seedStockAllowed(const ojson& dic, int32_t curLevelID, const Counters& c) {
    int64_t held = 0;
    for (const auto& n : dic.at("mvalues")) held += n.get<int64_t>();
    return held <= seedStockBound(curLevelID, c);
}

} // namespace popgrove::server::garden
