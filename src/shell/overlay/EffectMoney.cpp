/*
 * Runs the coin effect as a coroutine. Show() stores the parameters and shrinks the coins to
 * nothing, then Play() announces the start, launches the coins one by one, reports the arrival and
 * destroys the object. otherT selects which events are sent.
 */
#include "shell/overlay/EffectMoney.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "shell/event/EventMgr.h"

namespace shell {

void EffectMoney::Show(int ty, engine::Vector3 target, int ohterT) {
    pos = target;
    mTy = ty;
    otherT = ohterT;
    for (engine::GameObject* coin : list) coin->localScale = {0, 0, 0};
    StartCoroutine(Play());
}

engine::Sequence EffectMoney::Play() {
    if (otherT == 1) EventMgr::Invoke(EventNames::OnAddBoxShow_Title, mTy);
    else if (otherT == 0) EventMgr::Invoke(EventNames::OnAddMoneyShow_Title, mTy);
    co_await engine::WaitFrame();
    const engine::Vector3 target = pos;
    for (engine::GameObject* coin : list) {
        engine::Tweens::Scale(coin, 1.0f, 0.2f).OnComplete([coin, target] {
            engine::Tweens::Move(coin, target, 0.5f).SetDelay(0.2f);
        });
        co_await engine::WaitSeconds(0.05f);
    }
    // The last coin needs 0.2 s to grow, 0.2 s of delay and 0.5 s to fly, 0.9 s in all; with the
    // 0.05 s already waited, this ends at 1.05 s, after it has landed.
    co_await engine::WaitSeconds(1.0f);
    if (otherT == 0) EventMgr::Invoke(EventNames::OnAddMoneyShowEff, mTy);
    else if (otherT == 1) EventMgr::Invoke(EventNames::OnAddBoxShowEff, mTy);
    else if (otherT == 2) EventMgr::Invoke(EventNames::OnAddFalseMoneyShowEff, mTy);
    engine::GameObject::Destroy(gameObject());
}

} // namespace shell
