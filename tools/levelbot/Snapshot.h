// A settled board as the bot sees it: per cell whether it exists, the catalogue rows of its element
// and of the cover on it, whether it is moving; the goals still to collect and the moves left.
// Taken from the live controller (FromBoard) or built by hand in tests; the strategies read only this.
#pragma once

#include "board/rules/BoardQuery.h"
#include <functional>
#include <map>
#include <vector>

namespace board {
class CombCtrl;
}

namespace levelbot {

using board::Cell;
using board::Row;

class Snapshot : public board::BoardQuery {
public:
    Snapshot(int sizeX, int sizeY);
    static Snapshot FromBoard(const board::CombCtrl& ctrl);

    int sizeX() const override { return w_; }
    int sizeY() const override { return h_; }
    bool Exists(int x, int y) const override { return CheckInArea(x, y) && exists_[index(x, y)]; }
    const Row* Ele(int x, int y) const override { return CheckInArea(x, y) ? ele_[index(x, y)] : nullptr; }
    const Row* Up(int x, int y) const { return CheckInArea(x, y) ? up_[index(x, y)] : nullptr; }
    bool Moving(int x, int y) const { return CheckInArea(x, y) && moving_[index(x, y)]; }

    void Set(int x, int y, bool exists, const Row* ele, const Row* up = nullptr, bool moving = false);

    // Goal code -> still to collect (codes already complete are absent or 0).
    std::map<int, int> remaining;
    int movesLeft = 0;
    // The catalogue row of a code (an obstacle's next layer); null when unknown.
    std::function<const Row*(int)> rowOf;

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(x) * static_cast<std::size_t>(h_) + static_cast<std::size_t>(y); }
    int w_, h_;
    std::vector<char> exists_, moving_;
    std::vector<const Row*> ele_, up_;
};

} // namespace levelbot
