// Connected-group searches: the group of touching blocks with equal `EleType` text (`CheckComb`) and
// the cluster of touching specials of any kind (`CheckCombSpecail`). Depth first, neighbours above,
// below, left, right; the starting cell comes first. The walker keeps the visited marks (`checkComb`)
// between walks so that one scan handles each group once; ClearMarks forgets them.
#pragma once

#include "board/rules/BoardQuery.h"
#include "engine/util/Check.h"

#include <vector>

namespace board {

class GroupWalker {
public:
    explicit GroupWalker(const BoardQuery& board);

    void CheckComb(Cell start, std::vector<Cell>& mapList);
    void CheckCombSpecail(Cell start, std::vector<Cell>& mapList);
    bool Visited(Cell c) const { return checkComb[index(c)] != 0; }
    void ClearMarks(const std::vector<Cell>& cells);
    void ClearAllMarks();

private:
    std::size_t index(Cell c) const {
        POPGROVE_CHECK(board_.CheckInArea(c.x, c.y), "a walked cell lies inside the board");
        return static_cast<std::size_t>(c.x) * static_cast<std::size_t>(board_.sizeY()) + static_cast<std::size_t>(c.y);
    }
    template <class Joins>
    void walk(Cell c, std::vector<Cell>& list, const Joins& joins);

    const BoardQuery& board_;
    std::vector<char> checkComb;
};

// One-shot forms: the group or cluster of `start` (marks cleared again).
std::vector<Cell> GroupOf(const BoardQuery& board, Cell start);
std::vector<Cell> SpecialClusterOf(const BoardQuery& board, Cell start);

} // namespace board
