/*
 * Carries out removals and drops for one cell and keeps the controller informed of both. A removal
 * reports the code, returns the object and shows the effect; a drop is announced at its start, and
 * its completion first lets the element land and then reports the end. The controller is looked up
 * when needed, and without one the object goes straight to the pool.
 */
#include "board/MapIndex.h"

#include "board/CombCtrl.h"
#include "board/ElementItem.h"
#include "board/pool/PoolGameObject.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

#include <fmt/format.h>

#include <string>

namespace board {

namespace {
void ShowRemoval(const MapIndex& cell, int code) {
    if (!cell.isShowEff) return;
    PoolGameObject::Instance().PullEffGo(fmt::format("eff_putong_{}", code), cell.pos(), false);
}
void ReportRemoval(int code) {
    if (CombCtrl* ctrl = CombCtrl::Live()) ctrl->OnRemoveEle(code);
}
void Recycle(ElementItem* e) {
    if (CombCtrl* ctrl = CombCtrl::Live()) ctrl->PushEle(e);
    else PoolGameObject::Instance().PushEleGo(e);
}
} // namespace

bool MapIndex::CanComb() const {
    const ElementItem* e = Ele();
    return e && e->CanComb();
}

// An empty cell counts as able to fall, unlike in CanComb, where it counts as false.
bool MapIndex::CanFall() const {
    const ElementItem* e = Ele();
    return !e || e->CanFall();
}

void MapIndex::DestoryEle() {
    if (ElementItem* e = Ele()) {
        // The code is read before recycling, because OnReadyPushPool clears the row and Code()
        // would then return 0.
        const int code = e->Code();
        ReportRemoval(code);
        Recycle(e);
        ShowRemoval(*this, code);
    }
    ele.reset();
    StopMoving();
}

void MapIndex::DestoryUp() {
    if (ElementItem* up = Up()) {
        const int code = up->Code();
        ReportRemoval(code);
        Recycle(up);
        ShowRemoval(*this, code);
    }
    ele_up_obs.reset();
}

// Reports the element and empties the cell but does not recycle the object; the caller still owns
// its further path, as when the drop item flies to its target.
void MapIndex::SetEleNull() {
    if (ElementItem* e = Ele()) ReportRemoval(e->Code());
    ele.reset();
    StopMoving();
}

void MapIndex::StopMoving() {
    if (!isMoving) return;
    isMoving = false;
    ElementItem* e = Ele();
    if (CombCtrl* ctrl = CombCtrl::Live()) ctrl->OnEleCompleteDrop(e ? e->gameObject() : nullptr);
    if (e) engine::Tweens::Kill(e->gameObject());
}

// The first argument is a speed or a duration, depending on the flag. Over a distance of 3, a
// speed of 15 takes 0.2 seconds; with the flag false, 0.1 means 0.1 seconds whatever the distance.
void MapIndex::DoMoving(float eleDropSpeed, engine::Ease dropEase, bool isEleDropSpeed) {
    ElementItem* e = Ele();
    if (!e) return;
    isMoving = true;
    engine::GameObject* go = e->gameObject();
    // An earlier tween is ended first, so that two moves do not pull the object at once.
    engine::Tweens::Kill(go);
    if (CombCtrl* ctrl = CombCtrl::Live()) ctrl->OnEleStartDrop(go);
    engine::Tween tween = isEleDropSpeed ? engine::Tweens::MoveBySpeed(go, pos(), eleDropSpeed)
                                         : engine::Tweens::Move(go, pos(), eleDropSpeed);
    engine::Weak<engine::GameObject> moved(go);
    engine::Weak<CombCtrl> ctrl(CombCtrl::Live());
    const int cx = x_, cy = y_;
    // The completion finds its cell again through the controller: a tween may outlive the board.
    tween.SetEase(dropEase).OnComplete([moved, ctrl, cx, cy] {
        CombCtrl* c = ctrl.get();
        if (!c) return;
        // The landing runs before the drop is reported as complete, so the controller sees the
        // cell in its landed state.
        if (MapIndex* cell = c->GetCell(cx, cy)) cell->OnMoveComplete();
        c->OnEleCompleteDrop(moved.get());
    });
}

void MapIndex::OnMoveComplete() {
    isMoving = false;
    if (ElementItem* e = Ele()) e->OnMoveComplete();
}

// Clears the cell without goal reports or removal effects, unlike the Destory methods.
void MapIndex::RecoveryAll() {
    auto& pool = PoolGameObject::Instance();
    if (ElementItem* up = Up()) pool.PushEleGo(up);
    if (ElementItem* e = Ele()) pool.PushEleGo(e);
    ele_up_obs.reset();
    ele.reset();
}

} // namespace board
