// The growth clock of one plot: seconds since planting, plus the seconds watering added, less the
// time a removed worm sat on the plot; frozen while a worm is on it. A clock set before the planting
// moment counts the tree as grown. Pure arithmetic on the plot's record, for GardenGroundItem.
#pragma once

#include "protocol/PlayerRecord.h"

#include <cstdint>
#include <string>

namespace garden {

struct Growth {
    std::int64_t seconds = 0;  // growth reached
    bool frozen = false;       // a worm sits on the plot
    float fill = 0;            // seconds / totalTime, not clamped
};

Growth GrowthOf(const protocol::GroundInfo& g, std::int64_t nowTicks, int totalTime);

// "hh:mm:ss" of a count of seconds (negative counts show as 00:00:00).
std::string ClockText(std::int64_t seconds);

} // namespace garden
