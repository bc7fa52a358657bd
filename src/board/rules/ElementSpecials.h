// Rules of the special elements and their combinations: which special a group of five or more
// makes, which combination a cluster of touching specials fires, and the cells each sweep hits in
// which order (rockets, bombs, the rocket-and-bomb bands, the colour-ball rings).
//
// Pure functions of sizes, coordinates and catalogue rows: no scene objects, no timing. The
// controller walks these plans step by step, waiting its step time between them. Duplicate cells in
// a step are deliberate (two sweeps crossing the same cell hit it twice).
#pragma once

#include "board/rules/BoardQuery.h"

#include <functional>
#include <string>
#include <vector>

namespace board {

// Special code for a tapped group of `n` cells: 0 below five; 5 or 6 for five or six (`rand100`
// draws 0..99, under 50 gives 5); 7 for seven or eight; `ballFor(tappedCode)` from nine on.
int SpecialCodeForGroup(std::size_t n, int tappedCode, const std::function<int()>& rand100,
                        const std::function<int(int)>& ballFor);

enum class Combination { None, J_J, J_E, J_HV, E_E, HV_E, HV };
const char* CombinationName(Combination c);

// The combination a cluster fires, from the type tags of the members that still hold an element
// (order does not matter; tags other than h v e j are ignored). A one-member cluster is not a
// combination: the caller fires it alone.
Combination ChooseCombination(const std::vector<std::string>& memberTypes);

// One step of a sweep: the cells it hits, in order; the controller waits its step time after each.
using SweepPlan = std::vector<std::vector<Cell>>;

// The row rocket at (x, y): step k = 1, 2, … hits (x − k, y) then (x + k, y), each only on the board.
SweepPlan RowRocketPlan(int x, int y, int sizeX);
// The column rocket: (x, y − k) then (x, y + k).
SweepPlan ColumnRocketPlan(int x, int y, int sizeY);
// Rockets together: k = 0, 1, …: the row's two cells, then the column's two (k = 0 hits the centre
// four times).
SweepPlan CrossRocketPlan(int x, int y, int sizeX, int sizeY);
// Rocket and bomb: k = 0, 1, …: for rows y − 1, y, y + 1 on the board (x − k, r) then (x + k, r);
// then for columns x − 1, x, x + 1 on the board (c, y − k) then (c, y + k).
SweepPlan BandRocketPlan(int x, int y, int sizeX, int sizeY);

// The square of side 2 × radius + 1 around (x, y), dx outer and dy inner ascending, on the board
// only (the centre included).
std::vector<Cell> BlastSquare(int x, int y, int radius, int sizeX, int sizeY);

// Ring k of the ball-and-ball sweep: the border of the square (x + i, y + j), −k ≤ i, j ≤ k − 1,
// i outer and j inner ascending, on the board only. Rings 1, 2, … until one is empty cover the
// board exactly once.
std::vector<Cell> BallRing(int x, int y, int k, int sizeX, int sizeY);
SweepPlan BallRingsPlan(int x, int y, int sizeX, int sizeY);

} // namespace board
