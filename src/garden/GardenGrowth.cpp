/*
 * Works out a plot's growth from the times in its record and the given moment, keeping no running
 * count.
 */
#include "garden/GardenGrowth.h"

#include <cstdio>
#include <string>

namespace garden {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;

std::int64_t wholeSeconds(std::int64_t from, std::int64_t to) { return (to - from) / kTicksPerSecond; }

} // namespace

// Planted at second 0, with a worm from 100 to 160 and 30 seconds of watering, a plot at second
// 300 has 30 + (300 - 60) = 270 seconds.
Growth GrowthOf(const protocol::GroundInfo& g, std::int64_t nowTicks, int totalTime) {
    Growth out;
    if (g.wormShowTime >= 1 && g.wormMissTime < 1) {
        out.frozen = true;
        out.seconds = g.waterCutTime + wholeSeconds(g.plantTime, g.wormShowTime);
    } else {
        const std::int64_t worm = g.wormShowTime >= 1 ? wholeSeconds(g.wormShowTime, g.wormMissTime) : 0;
        out.seconds = g.waterCutTime + (wholeSeconds(g.plantTime, nowTicks) - worm);
        if (out.seconds < 0) out.seconds = totalTime;
    }
    // A total of zero or less counts as fully grown, which also avoids dividing by zero.
    out.fill = totalTime > 0 ? static_cast<float>(out.seconds) / static_cast<float>(totalTime) : 1.0f;
    return out;
}

std::string ClockText(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

} // namespace garden
