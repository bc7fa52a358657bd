/*
 * Gives a shown effect a timed return to the pool, restarted on each showing.
 */
#include "board/pool/PoolItem.h"

#include "board/pool/PoolGameObject.h"
#include "engine/core/GameObject.h"

namespace board {

void PoolItem::OnShow() {
    // A timer left from an earlier showing would return the reused effect too soon.
    CancelInvoke("AddPool");
    Invoke("AddPool", [this] { AddPool(); }, inPoolTime);
}

void EffPoolItem::AddPool() {
    engine::GameObject* object = gameObject();
    if (!object->activeSelf() || object->isDestroying()) return;
    PoolGameObject::Instance().PushEffGo(object);
}

} // namespace board
