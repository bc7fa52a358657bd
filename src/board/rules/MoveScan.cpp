/*
 * Visits the cells column by column and lets one shared GroupWalker collect the group at each
 * unvisited one. The walker's marks carry over between cells, so a group is reported from the cell
 * where the scan first meets it.
 */
#include "board/rules/MoveScan.h"

#include "board/rules/Groups.h"

namespace board {

const char* ForecastSuffix(std::size_t count) {
    if (count >= 9) return "_j";
    if (count >= 7) return "_e";
    if (count >= 5) return "_hv";
    return "";
}

MoveScanResult ScanMoves(const BoardQuery& board, bool guide1Armed, bool guide2Armed) {
    MoveScanResult result;
    GroupWalker walker(board);
    for (int x = 0; x < board.sizeX(); ++x) {
        for (int y = 0; y < board.sizeY(); ++y) {
            const Cell c{x, y};
            if (walker.Visited(c) || !board.CellCanComb(x, y)) continue;
            ScanGroup group;
            if (IsSpecialType(board.Ele(x, y))) {
                group.special = true;
                walker.CheckCombSpecail(c, group.cells);
                // A later match overwrites the guide, so the last fitting cluster wins, whereas
                // promptList keeps the first.
                if (group.cells.size() >= 2 && guide2Armed) result.guide2 = group.cells;
                if (result.promptList.empty()) result.promptList = group.cells;
                result.hasMove = true;
            } else {
                walker.CheckComb(c, group.cells);
                if (group.cells.size() >= static_cast<std::size_t>(kCombNum)) {
                    if (result.promptList.empty()) result.promptList = group.cells;
                    result.hasMove = true;
                }
                if (group.cells.size() >= 5 && guide1Armed) result.guide1 = group.cells;
            }
            // A lone block is stored too, though it counts as no move; the move comes last because
            // the lists above copy group.cells.
            result.groups.push_back(std::move(group));
        }
    }
    return result;
}

} // namespace board
