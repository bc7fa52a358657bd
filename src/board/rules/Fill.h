// Fill planning: where the element for an empty cell comes from. Looking up the column from the
// cell: past the top row a new block drops in; a "wood" element or a cell held by a waiting bomb
// stops the flow; empty cells and holes are passed; the first element met moves down. Only the
// nearest element moves in one step, so a column settles from the bottom up.
#pragma once

#include "board/rules/BoardQuery.h"

#include <vector>

namespace board {

struct FillSource {
    enum Kind { NewBlock, MoveDown, Blocked } kind = Blocked;
    int fromY = -1;  // MoveDown: the row of the element that comes down
};

// For an empty cell (x, y); a cell that already has an element answers Blocked.
FillSource FindFillSource(const BoardQuery& board, int x, int y);
// Whether the empty cell can be reached by a falling or a new element.
bool CheckCanFill(const BoardQuery& board, int x, int y);
// The fill list's order: lowest row first (stable among equal rows).
void SortWaitFill(std::vector<Cell>& waitFillList);

} // namespace board
