/*
 * Plans a reshuffle in which two elements of equal code end up in touching cells and the rest are
 * dealt out at random. CanRefreshToTap2 fills the plan, CanShuffle must accept it, and
 * AssignShuffle turns it into moves. The plan names elements by their cells, so the board must not
 * change between planning and moving.
 */
#include "board/rules/Shuffle.h"

#include <algorithm>
#include <map>

namespace board {

namespace {
bool Contains(const std::vector<Cell>& list, Cell c) { return std::find(list.begin(), list.end(), c) != list.end(); }
void RemoveFirst(std::vector<Cell>& list, Cell c) {
    if (auto it = std::find(list.begin(), list.end(), c); it != list.end()) list.erase(it);
}
} // namespace

ShufflePlan CanRefreshToTap2(const BoardQuery& board) {
    ShufflePlan plan;
    std::vector<int> codeOrder;  // codes in the order first met
    std::map<int, std::vector<Cell>> byCode;
    bool hasDuplicate = false;
    for (int x = 0; x < board.sizeX(); ++x) {
        for (int y = 0; y < board.sizeY(); ++y) {
            if (!board.CellCanComb(x, y)) continue;
            const Cell c{x, y};
            plan.refreshMIs.push_back(c);
            plan.refreshEles.push_back(c);
            const int code = board.Ele(x, y)->Code;
            auto it = byCode.find(code);
            if (it != byCode.end()) {
                // The list is empty at the first repeat and holds two cells afterwards, so one
                // pair is kept: codes 1, 2, 3, 2, 1 in scan order choose the two 2s.
                if (plan.canRefresEls.size() <= 1) {
                    plan.canRefresEls.push_back(it->second.front());
                    plan.canRefresEls.push_back(c);
                }
                hasDuplicate = true;
            } else {
                it = byCode.emplace(code, std::vector<Cell>{}).first;
                codeOrder.push_back(code);
            }
            it->second.push_back(c);
        }
    }
    // Without a repeated code canRefreshMis stays empty, and CanShuffle refuses the plan.
    if (!hasDuplicate) return plan;

    std::vector<Cell> goneThrough;
    // Cells are visited code by code here, not in scan order, so the touching pair is the first in
    // that order, and the elements now in it may differ in code.
    for (const int code : codeOrder) {
        for (const Cell c : byCode[code]) {
            for (const Cell step : kNeighbourSteps) {
                const Cell n{c.x + step.x, c.y + step.y};
                if (board.CheckInArea(n.x, n.y) && Contains(goneThrough, n)) {
                    plan.canRefreshMis = {c, n};
                    return plan;
                }
            }
            goneThrough.push_back(c);
        }
    }
    return plan;
}

std::vector<Cell> FindMapIndexCanRefreshToTap(const BoardQuery& board) {
    std::vector<Cell> scanned;
    for (int x = 0; x < board.sizeX(); ++x) {
        for (int y = 0; y < board.sizeY(); ++y) {
            if (!board.CellCanComb(x, y)) continue;
            const Cell c{x, y};
            for (const Cell step : kNeighbourSteps) {
                const Cell n{c.x + step.x, c.y + step.y};
                // scanned holds movable board cells alone, so a match needs no area test.
                if (Contains(scanned, n)) return {c, n};
            }
            scanned.push_back(c);
        }
    }
    return {};
}

bool CanShuffle(const ShufflePlan& plan) {
    // CanRefreshToTap2 leaves each pair list with no cells or two, so passing means that both
    // pairs were found.
    return plan.canRefreshMis.size() > 1 && plan.refreshMIs.size() == plan.refreshEles.size() &&
           plan.canRefreshMis.size() == plan.canRefresEls.size();
}

std::vector<ShuffleMove> AssignShuffle(const ShufflePlan& plan, const std::function<int(int)>& randomIndex) {
    std::vector<Cell> eles = plan.refreshEles;
    std::vector<Cell> cells = plan.refreshMIs;
    // Both lists lose their two reserved entries, so six movable cells leave four elements for
    // four cells and the loop below empties both together.
    for (const Cell c : plan.canRefresEls) RemoveFirst(eles, c);
    for (const Cell c : plan.canRefreshMis) RemoveFirst(cells, c);
    std::vector<ShuffleMove> moves;
    while (!eles.empty() && !cells.empty()) {
        int i = randomIndex(static_cast<int>(cells.size()));
        if (i < 0 || i >= static_cast<int>(cells.size())) i = 0;
        moves.push_back({eles.front(), cells[static_cast<std::size_t>(i)]});
        eles.erase(eles.begin());
        cells.erase(cells.begin() + i);
    }
    for (std::size_t k = 0; k < plan.canRefresEls.size() && k < plan.canRefreshMis.size(); ++k)
        moves.push_back({plan.canRefresEls[k], plan.canRefreshMis[k]});
    return moves;
}

} // namespace board
