// What the board rules read of a board: its size, which cells exist, the catalogue row of each
// cell's element, and which cells a waiting bomb holds. The scene's controller answers it from its
// grid; tests answer it from a picture of text. Rules never change the board: they return plans
// (lists of cells, moves) that the controller carries out with its objects.
#pragma once

#include "board/rules/ElementType.h"

#include <vector>

namespace board {

struct Cell {
    int x = 0, y = 0;
    friend bool operator==(Cell, Cell) = default;
};

class BoardQuery {
public:
    virtual ~BoardQuery() = default;
    virtual int sizeX() const = 0;
    virtual int sizeY() const = 0;
    // The cell is on the board, was created and is not a hole ("-1").
    virtual bool Exists(int x, int y) const = 0;
    // Catalogue row of the cell's element; null when the cell has none (or is outside the board).
    virtual const Row* Ele(int x, int y) const = 0;
    // A waiting bomb holds the cell: nothing falls through it.
    virtual bool Blocked(int /*x*/, int /*y*/) const { return false; }

    bool CheckInArea(int x, int y) const { return x >= 0 && x < sizeX() && y >= 0 && y < sizeY(); }
    bool CellCanComb(int x, int y) const { return CheckInArea(x, y) && CanComb(Ele(x, y)); }
};

// Neighbour order of every walk and search: above, below, left, right.
inline constexpr Cell kNeighbourSteps[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};

} // namespace board
