// BoardProbe: what automation and the benchmarks read of a board beyond its public interface — the
// flags of a fully settled board, the goal counts and end flags of the board dump, the camera taps
// are projected through. Read-only; a friend of CombCtrl so that the controller's state stays
// private to everything else.
#pragma once

#include "config/Dictionary_Ser.h"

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

private:
    const CombCtrl& ctrl_;
};

} // namespace board
