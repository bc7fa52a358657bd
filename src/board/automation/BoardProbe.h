// BoardProbe: what automation and the benchmarks read of a board beyond its public interface — the
// flags of a fully settled board, the goal counts and end flags of the board dump, the camera taps
// are projected through. Read-only; a friend of CombCtrl so that the controller's state stays
// private to everything else.
#pragma once

#include "board/rules/BoardQuery.h"
#include "config/Dictionary_Ser.h"

#include <map>
#include <optional>
#include <vector>

namespace engine {
class Camera;
}

namespace board {

class CombCtrl;

class BoardProbe {
public:
    explicit BoardProbe(const CombCtrl& ctrl) : ctrl_(ctrl) {}

    // Settled, and no shuffle, booster or leftover-move bonus at work.
    bool FullySettled() const;
    bool isCompleteTask() const;
    bool openGameEndView() const;
    bool isPrompting() const;
    bool isRefreshing() const;
    bool isGameEnding() const;
    const config::Dictionary_Ser<int, int>& taskCodeNum() const;
    engine::Camera* camera() const;
    // A tutorial step holds the board (its animation plays, or it waits for a press).
    bool isNewGuiding() const;
    int newGuidStep() const;
    // The cells a tutorial step lets the player tap now; nullopt when no step restricts taps.
    std::optional<std::vector<Cell>> guidedCells() const;
    // Goal code -> still to collect, for the codes not yet complete.
    std::map<int, int> remainingGoals() const;

private:
    const CombCtrl& ctrl_;
};

} // namespace board
