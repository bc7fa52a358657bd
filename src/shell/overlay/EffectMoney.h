// EffectMoney: the flying-coins effect. Its coins (the layout's "list" nodes) pop up one after
// another and fly to the target counter; bus events announce the start and the arrival. Variants:
// 0 ordinary (OnAddMoneyShow_Title / OnAddMoneyShowEff), 1 save box (OnAddBoxShow_Title /
// OnAddBoxShowEff), 2 pseudo money (nothing / OnAddFalseMoneyShowEff); the payload is the currency
// kind `mTy` (0 gold, 1 red-packet coupons). Destroys itself when done.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Layout.h"

#include <vector>

namespace shell {

class EffectMoney : public engine::Component, public engine::Bindable {
public:
    std::vector<engine::GameObject*> list;
    engine::Vector3 pos{};  // the target, world position
    int mTy = 0;
    int otherT = 0;

    void BindFields(engine::FieldBinder& b) override { b.BindList("list", list); }
    void Show(int ty, engine::Vector3 target, int ohterT);

private:
    engine::Sequence Play();
};

} // namespace shell
