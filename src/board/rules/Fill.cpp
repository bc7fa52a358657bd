/*
 * Finds where an empty cell's next element comes from by scanning its column upwards, and orders
 * the cells waiting for one.
 */
#include "board/rules/Fill.h"

#include <algorithm>

namespace board {

namespace {
FillSource lookUp(const BoardQuery& board, int x, int y) {
    for (int i = y + 1;; ++i) {
        if (i >= board.sizeY()) return {FillSource::NewBlock, -1};
        const Row* row = board.Ele(x, i);
        // Tested before the plain element below, so a block in a cell held by a bomb is not pulled
        // down.
        if ((row && !CanFall(row)) || board.Blocked(x, i)) return {FillSource::Blocked, -1};
        if (row) return {FillSource::MoveDown, i};
    }
}
} // namespace

FillSource FindFillSource(const BoardQuery& board, int x, int y) {
    if (!board.CheckInArea(x, y) || board.Ele(x, y)) return {};
    return lookUp(board, x, y);
}

bool CheckCanFill(const BoardQuery& board, int x, int y) {
    // An occupied or outside cell also gives false, since FindFillSource then answers with the
    // default Blocked.
    return FindFillSource(board, x, y).kind != FillSource::Blocked;
}

void SortWaitFill(std::vector<Cell>& waitFillList) {
    std::stable_sort(waitFillList.begin(), waitFillList.end(), [](Cell a, Cell b) { return a.y < b.y; });
}

} // namespace board
