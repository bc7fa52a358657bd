/*
 * Copies a live board into flat per-cell arrays that can be read without going back to the
 * controller. FromBoard passes every cell through Set, then adds the goals left, the moves left
 * and a row lookup. Cells hold only pointers to catalogue rows, so those rows must outlive the
 * snapshot.
 */
#include "levelbot/Snapshot.h"

#include "board/CombCtrl.h"
#include "board/ElementItem.h"
#include "board/LevelModel.h"
#include "board/MapIndex.h"
#include "board/automation/BoardProbe.h"
#include "shell/model/LvlDM.h"

namespace levelbot {

Snapshot::Snapshot(int sizeX, int sizeY)
    : w_(sizeX), h_(sizeY), exists_(static_cast<std::size_t>(sizeX * sizeY), 0), moving_(exists_),
      ele_(exists_.size(), nullptr), up_(exists_.size(), nullptr) {}

void Snapshot::Set(int x, int y, bool exists, const Row* ele, const Row* up, bool moving) {
    if (!CheckInArea(x, y)) return;
    // Cells are stored column by column: on a board 9 high, (1, 2) is entry 1 * 9 + 2 = 11.
    const std::size_t i = index(x, y);
    exists_[i] = exists;
    ele_[i] = ele;
    up_[i] = up;
    moving_[i] = moving;
}

Snapshot Snapshot::FromBoard(const board::CombCtrl& ctrl) {
    Snapshot s(ctrl.sizeX(), ctrl.sizeY());
    for (int x = 0; x < ctrl.sizeX(); ++x)
        for (int y = 0; y < ctrl.sizeY(); ++y) {
            const board::MapIndex* cell = ctrl.GetCell(x, y);
            const board::ElementItem* e = cell ? cell->Ele() : nullptr;
            const board::ElementItem* up = cell ? cell->Up() : nullptr;
            s.Set(x, y, ctrl.Exists(x, y), e ? e->eleInfo : nullptr, up ? up->eleInfo : nullptr, cell && cell->isMoving);
        }
    s.remaining = board::BoardProbe(ctrl).remainingGoals();
    s.movesLeft = ctrl.totalStep();
    s.rowOf = [](int code) { return board::LevelModel().GetEleByCode(code); };
    return s;
}

} // namespace levelbot
