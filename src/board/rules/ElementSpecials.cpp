/*
 * Turns group sizes, type tags and coordinates into a special's code, a combination, or the
 * ordered cells of a sweep. Nothing is kept between calls, and randomness comes in through the
 * caller's functions. The sweep builders widen a distance k step by step, clip against the board's
 * sides and stop once nothing more can be hit, so for a centre on the board a plan holds no empty
 * steps.
 */
#include "board/rules/ElementSpecials.h"

#include <algorithm>
#include <map>

namespace board {

int SpecialCodeForGroup(std::size_t n, int tappedCode, const std::function<int()>& rand100,
                        const std::function<int(int)>& ballFor) {
    if (n < 5) return 0;
    // rand100 is called for five or six cells alone, so other sizes do not use up a draw. With n =
    // 6 a draw of 49 gives 5 and a draw of 50 gives 6.
    if (n <= 6) return rand100() < 50 ? kRocketCodeA : kRocketCodeB;
    if (n <= 8) return kBombCode;
    return ballFor(tappedCode);
}

const char* CombinationName(Combination c) {
    switch (c) {
    case Combination::J_J: return "IEJ_J";
    case Combination::J_E: return "IEJ_E";
    case Combination::J_HV: return "IEJ_HV";
    case Combination::E_E: return "IEE_E";
    case Combination::HV_E: return "IEHV_E";
    case Combination::HV: return "IEHV";
    case Combination::None: break;
    }
    return "none";
}

Combination ChooseCombination(const std::vector<std::string>& memberTypes) {
    std::map<std::string, int> count;
    for (const auto& t : memberTypes) ++count[t];
    auto n = [&count](std::string_view tag) {
        auto it = count.find(std::string(tag));
        return it == count.end() ? 0 : it->second;
    };
    const bool rocket = n(ElementType::h) > 0 || n(ElementType::v) > 0;
    // Balls outrank bombs and bombs outrank rockets, and surplus members change nothing: j, e, e
    // gives J_E and h, e, e gives E_E.
    if (n(ElementType::j) > 0) {
        if (n(ElementType::j) >= 2) return Combination::J_J;
        if (n(ElementType::e) > 0) return Combination::J_E;
        if (rocket) return Combination::J_HV;
        return Combination::None;
    }
    // No ball and no bomb means HV without looking at the rocket count, so the caller must pass a
    // cluster of specials.
    if (n(ElementType::e) == 0) return Combination::HV;
    if (n(ElementType::e) >= 2) return Combination::E_E;
    if (rocket) return Combination::HV_E;
    return Combination::None;
}

SweepPlan RowRocketPlan(int x, int y, int sizeX) {
    SweepPlan plan;
    // Starting at 1 leaves the rocket's own cell out. The sweep goes on while either side has
    // cells: from x = 1 with sizeX = 5 the steps hit columns {0, 2}, {3}, {4}.
    for (int k = 1;; ++k) {
        std::vector<Cell> step;
        if (x - k >= 0) step.push_back({x - k, y});
        else if (x + k >= sizeX) break;
        if (x + k < sizeX) step.push_back({x + k, y});
        plan.push_back(std::move(step));
    }
    return plan;
}

SweepPlan ColumnRocketPlan(int x, int y, int sizeY) {
    SweepPlan plan;
    for (int k = 1;; ++k) {
        std::vector<Cell> step;
        if (y - k >= 0) step.push_back({x, y - k});
        else if (y + k >= sizeY) break;
        if (y + k < sizeY) step.push_back({x, y + k});
        plan.push_back(std::move(step));
    }
    return plan;
}

SweepPlan CrossRocketPlan(int x, int y, int sizeX, int sizeY) {
    SweepPlan plan;
    for (int k = 0;; ++k) {
        std::vector<Cell> step;
        const bool rowDone = x - k < 0 && x + k >= sizeX;
        if (!rowDone) {
            if (x - k >= 0) step.push_back({x - k, y});
            if (x + k < sizeX) step.push_back({x + k, y});
        }
        const bool columnDone = y - k < 0 && y + k >= sizeY;
        // One line may run out before the other, so the plan ends when both have: centre (1, 2) on
        // a board 3 wide and 5 high gives k = 0 to 2, the last step with column cells alone.
        if (columnDone && rowDone) break;
        if (!columnDone) {
            if (y - k >= 0) step.push_back({x, y - k});
            if (y + k < sizeY) step.push_back({x, y + k});
        }
        plan.push_back(std::move(step));
    }
    return plan;
}

SweepPlan BandRocketPlan(int x, int y, int sizeX, int sizeY) {
    SweepPlan plan;
    for (int k = 0;; ++k) {
        std::vector<Cell> step;
        const bool rowBand = x - k >= 0 || x + k < sizeX;
        if (rowBand) {
            // The row and column bands overlap around the centre, so away from the edges step 0
            // holds twelve entries.
            for (int r = y - 1; r <= y + 1; ++r) {
                if (r < 0 || r >= sizeY) continue;
                if (x - k >= 0) step.push_back({x - k, r});
                if (x + k < sizeX) step.push_back({x + k, r});
            }
        }
        const bool columnBand = y - k >= 0 || y + k < sizeY;
        if (!columnBand && !rowBand) break;
        if (columnBand) {
            for (int c = x - 1; c <= x + 1; ++c) {
                if (c < 0 || c >= sizeX) continue;
                if (y - k >= 0) step.push_back({c, y - k});
                if (y + k < sizeY) step.push_back({c, y + k});
            }
        }
        plan.push_back(std::move(step));
    }
    return plan;
}

std::vector<Cell> BlastSquare(int x, int y, int radius, int sizeX, int sizeY) {
    std::vector<Cell> cells;
    for (int dx = -radius; dx <= radius; ++dx)
        for (int dy = -radius; dy <= radius; ++dy) {
            const int cx = x + dx, cy = y + dy;
            if (cx >= 0 && cx < sizeX && cy >= 0 && cy < sizeY) cells.push_back({cx, cy});
        }
    return cells;
}

std::vector<Cell> BallRing(int x, int y, int k, int sizeX, int sizeY) {
    std::vector<Cell> cells;
    for (int i = -k; i <= k - 1; ++i)
        for (int j = -k; j <= k - 1; ++j) {
            // Skips the inside of the square, which the smaller rings cover. The side is 2k, an
            // even number, so the square reaches one cell further on the negative side: ring 1 is
            // the 2 by 2 block from (x − 1, y − 1) to (x, y).
            if (i != -k && i != k - 1 && j != -k && j != k - 1) continue;
            const int cx = x + i, cy = y + j;
            if (cx >= 0 && cx < sizeX && cy >= 0 && cy < sizeY) cells.push_back({cx, cy});
        }
    return cells;
}

SweepPlan BallRingsPlan(int x, int y, int sizeX, int sizeY) {
    SweepPlan plan;
    // A centre off the board would never meet it; the board's largest side bounds the rings anyway.
    const int limit = 2 * std::max(sizeX, sizeY) + std::abs(x) + std::abs(y) + 2;
    for (int k = 1; k <= limit; ++k) {
        std::vector<Cell> ring = BallRing(x, y, k, sizeX, sizeY);
        // For a centre on the board an empty ring means the whole board is covered: from (1, 1) on
        // 3 by 3, ring 1 has four cells, ring 2 five and ring 3 none.
        if (ring.empty()) break;
        plan.push_back(std::move(ring));
    }
    return plan;
}

} // namespace board
