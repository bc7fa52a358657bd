/*
 * Finds connected cells by recursive flood fill: a walk marks a cell, appends it and steps into
 * the neighbours its join rule accepts. Both rules share one mark array, so a cell marked by
 * either walk is skipped by both until it is cleared.
 */
#include "board/rules/Groups.h"

#include <algorithm>

namespace board {

GroupWalker::GroupWalker(const BoardQuery& board)
    : board_(board), checkComb(static_cast<std::size_t>(std::max(0, board.sizeX() * board.sizeY())), 0) {}

template <class Joins>
void GroupWalker::walk(Cell c, std::vector<Cell>& list, const Joins& joins) {
    if (!board_.CellCanComb(c.x, c.y) || checkComb[index(c)]) return;
    // Marked before the recursion below, or two touching cells would keep calling each other.
    checkComb[index(c)] = 1;
    list.push_back(c);
    const Row* self = board_.Ele(c.x, c.y);
    for (const Cell step : kNeighbourSteps) {
        const Cell n{c.x + step.x, c.y + step.y};
        if (!board_.CellCanComb(n.x, n.y)) continue;
        if (joins(self, board_.Ele(n.x, n.y))) walk(n, list, joins);
    }
}

void GroupWalker::CheckComb(Cell start, std::vector<Cell>& mapList) {
    walk(start, mapList, [](const Row* a, const Row* b) { return a->EleType == b->EleType; });
}

void GroupWalker::CheckCombSpecail(Cell start, std::vector<Cell>& mapList) {
    // The rule looks at the neighbour alone, so a start that is not special is still listed;
    // ScanMoves tests the start beforehand.
    walk(start, mapList, [](const Row*, const Row* b) { return IsSpecialType(b); });
}

void GroupWalker::ClearMarks(const std::vector<Cell>& cells) {
    for (const Cell c : cells)
        if (board_.CheckInArea(c.x, c.y)) checkComb[index(c)] = 0;
}

void GroupWalker::ClearAllMarks() { std::fill(checkComb.begin(), checkComb.end(), 0); }

std::vector<Cell> GroupOf(const BoardQuery& board, Cell start) {
    GroupWalker walker(board);
    std::vector<Cell> list;
    walker.CheckComb(start, list);
    return list;
}

std::vector<Cell> SpecialClusterOf(const BoardQuery& board, Cell start) {
    GroupWalker walker(board);
    std::vector<Cell> list;
    walker.CheckCombSpecail(start, list);
    return list;
}

} // namespace board
