// The settled-board scan behind `CheckSpecial`: does a move exist (any special, or a block group of
// at least `combNum`), which group the idle hint pulses (the first met, column-major from the
// bottom-left), which special forecast each block group shows, which specials glow, and which
// cells the tutorial's group guides would point at. Pure: the controller applies the result.
#pragma once

#include "board/rules/BoardQuery.h"

#include <optional>
#include <string>
#include <vector>

namespace board {

inline constexpr int kCombNum = 2;

// Sprite suffix forecasting the special a block group of `count` would create.
const char* ForecastSuffix(std::size_t count);

struct ScanGroup {
    std::vector<Cell> cells;
    bool special = false;  // a cluster of specials (glows when two or more), else a block group
};

struct MoveScanResult {
    bool hasMove = false;
    std::vector<Cell> promptList;
    std::vector<ScanGroup> groups;  // every group and cluster, in scan order
    std::optional<std::vector<Cell>> guide1;  // set when guide 1 was armed and a group of 5+ was met
    std::optional<std::vector<Cell>> guide2;  // set when guide 2 was armed and a cluster of 2+ was met
};

MoveScanResult ScanMoves(const BoardQuery& board, bool guide1Armed, bool guide2Armed);

} // namespace board
