// Repair planning for a board without a move. `CanRefreshToTap2` lists the movable cells (elements
// that may join a group) and picks the first duplicate pair of codes in scan order together with a
// touching pair of movable cells to receive it; `FindMapIndexCanRefreshToTap` finds the first pair
// of touching movable cells for the re-colouring; `AssignShuffle` deals the remaining elements out
// at random. Cells are named by position; an element is named by the cell it starts in.
#pragma once

#include "board/rules/BoardQuery.h"

#include <functional>
#include <utility>
#include <vector>

namespace board {

struct ShufflePlan {
    std::vector<Cell> refreshMIs;     // movable cells, scan order
    std::vector<Cell> refreshEles;    // their elements (by starting cell), same order
    std::vector<Cell> canRefresEls;   // the first duplicate pair of codes (by starting cell)
    std::vector<Cell> canRefreshMis;  // the two touching cells that will receive them
};

ShufflePlan CanRefreshToTap2(const BoardQuery& board);
std::vector<Cell> FindMapIndexCanRefreshToTap(const BoardQuery& board);

// RefreshMap's consistency test before a shuffle may start.
bool CanShuffle(const ShufflePlan& plan);

struct ShuffleMove {
    Cell from;  // where the element starts
    Cell to;    // the cell it goes to
};
// The moves of the shuffle: every element of refreshEles but the pair goes to a cell of refreshMIs
// but the pair's, picked with `randomIndex(n)` (uniform in [0, n)); then the pair goes to
// canRefreshMis. Requires CanShuffle(plan).
std::vector<ShuffleMove> AssignShuffle(const ShufflePlan& plan, const std::function<int(int)>& randomIndex);

} // namespace board
