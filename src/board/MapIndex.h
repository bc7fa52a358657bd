// One board cell: its coordinates and world position, the layout's code text, the element in it
// and the cover lying on it, and the cell operations that remove them (goal report, back to the
// pool, removal effect) or let a drop finish. A plain object owned by the controller's grid; its
// element links are weak handles, since pooled objects outlive and precede any one board.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/tween/Ease.h"

#include <optional>
#include <string>

namespace board {

class ElementItem;

class MapIndex {
public:
    MapIndex(int x, int y, engine::Vector3 pos) : x_(x), y_(y), pos_(pos) {}

    int x() const { return x_; }
    int y() const { return y_; }
    engine::Vector3 pos() const { return pos_; }

    std::optional<std::string> orginCode;  // nullopt: the layout did not list the cell
    bool IsMiniY = false;
    bool isMoving = false;
    bool isShowEff = true;
    engine::Weak<ElementItem> ele_up_obs;
    engine::Weak<ElementItem> ele;

    ElementItem* Ele() const { return ele.get(); }
    ElementItem* Up() const { return ele_up_obs.get(); }

    bool HasEmpty_attr() const { return orginCode && *orginCode == "-1"; }
    bool HasFill_attr() const { return !HasEmpty_attr(); }
    bool HasNullOnInit() const { return orginCode && orginCode->find('0') != std::string::npos; }
    bool NeedFill() const { return !HasEmpty_attr() && !Ele(); }
    bool CanComb() const;
    bool CanFall() const;

    void DestoryEle();
    void DestoryUp();
    void SetEleNull();
    void StopMoving();
    void DoMoving(float eleDropSpeed, engine::Ease dropEase, bool isEleDropSpeed);
    void OnMoveComplete();
    void RecoveryAll();

private:
    int x_, y_;
    engine::Vector3 pos_;
};

} // namespace board
