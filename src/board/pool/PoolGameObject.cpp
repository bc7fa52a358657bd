/*
 * Taking an object looks in an idle list first and builds from a prefab when nothing live is left
 * there; returning one stops its tweens, hangs it under the pool's persistent object, switches it
 * off and lists it as idle. The lists hold weak handles, so an object destroyed while idle leaves
 * a dead entry that a later take discards. Effects are filed by object name, which therefore has
 * to stay the resource name between take and return.
 */
#include "board/pool/PoolGameObject.h"

#include "board/pool/EffectLayer.h"
#include "board/pool/PoolItem.h"
#include "engine/core/Services.h"
#include "engine/core/GameObject.h"
#include "engine/input/Physics2D.h"
#include "engine/prefab/PrefabPlayer.h"
#include "engine/prefab/Prefabs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace board {
namespace {

// A weak handle, so destroying the pool's object leaves this empty and the next Instance() call
// builds a new pool.
engine::Weak<PoolGameObject>& instance() {
    static engine::Weak<PoolGameObject> pool;
    return pool;
}

bool Contains(const PoolGameObject::ObjectList& list, const engine::GameObject* go) {
    return std::any_of(list.begin(), list.end(), [go](const auto& w) { return w.get() == go; });
}

void Remove(PoolGameObject::ObjectList& list, const engine::GameObject* go) {
    list.erase(std::remove_if(list.begin(), list.end(), [go](const auto& w) { return w.get() == go; }), list.end());
}

} // namespace

PoolGameObject& PoolGameObject::Instance() {
    if (auto* pool = instance().get()) return *pool;
    auto* object = engine::GameObject::Create("PoolGameObject");
    engine::GameObject::DontDestroyOnLoad(object);
    auto* pool = object->AddComponent<PoolGameObject>();
    instance() = pool;
    return *pool;
}

bool PoolGameObject::Exists() { return instance().Exists(); }

void PoolGameObject::OnDestroy() {
    // The handle is cleared only by the registered pool, so a second component being destroyed
    // cannot unregister the live one.
    if (instance().get() == this) instance().reset();
}

engine::GameObject* PoolGameObject::tempTran() {
    // The holder goes with its scene, so a dead or dying one is replaced instead of handed out.
    if (auto* t = tempTran_.get(); t && !t->isDestroying()) return t;
    auto* t = engine::GameObject::Create("TempPool");
    tempTran_ = t;
    return t;
}

engine::GameObject* PoolGameObject::TakeLive(ObjectList& list) {
    while (!list.empty()) {
        engine::GameObject* go = list.front().get();
        // The entry leaves the list before the test, so dead ones are dropped on the way: from
        // [dead, A, B] the result is A and [B] remains.
        list.erase(list.begin());
        if (go && !go->isDestroying()) return go;
    }
    return nullptr;
}

engine::GameObject* PoolGameObject::NewElementObject(engine::GameObject* parent) {
    engine::GameObject* go = engine::prefab::Prefabs::Instantiate(elePrefabPath, parent);
    if (!go) {
        // Without its art the board still plays: a bare element with a picture slot and a tap box.
        spdlog::error("PoolGameObject: {} is missing; using a bare element object", elePrefabPath);
        go = engine::GameObject::Create("ele_prefab", parent);
        go->AddComponent<engine::BoxCollider2D>();
        auto* visual = engine::GameObject::Create("ele", go);
        auto* sr = visual->AddComponent<engine::SpriteRenderer>();
        sr->drawMode = engine::SpriteDrawMode::Sliced;
        sr->size = {1, 1.2f};
        sr->sortingOrder = -100;
        sr->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    }
    if (onNewElement) onNewElement(go);
    return go;
}

engine::GameObject* PoolGameObject::PullEleGo() {
    if (engine::GameObject* go = TakeLive(eleList)) {
        go->SetParent(tempTran(), true);
        go->localScale = engine::Vector3::one();
        return go;
    }
    engine::GameObject* go = NewElementObject(tempTran());
    go->localScale = engine::Vector3::one();
    activeEleList.emplace_back(go);
    return go;
}

void PoolGameObject::PushEleGo(PoolElement* ele) {
    if (!ele) return;
    // The hook and the recycle count are handled here, before the object is switched off; the
    // overload taking a GameObject does neither.
    ele->OnReadyPushPool();
    engine::GameObject* go = ele->gameObject();
    Remove(activeEleList, go);
    ele->recoveryTimes += 1;
    PushEleGo(go);
}

void PoolGameObject::PushEleGo(engine::GameObject* go) {
    if (!go || go->isDestroying()) return;
    engine::Tweens::Kill(go);
    // A second return stops here; a duplicate entry could hand one object to two takers.
    if (Contains(eleList, go)) return;
    go->SetParent(gameObject(), true);
    go->SetActive(false);
    eleList.emplace_back(go);
}

engine::GameObject* PoolGameObject::PullEffGo(const std::string& resName, engine::Vector3 pos, bool uiRoot) {
    engine::GameObject* parent = nullptr;
    if (uiRoot) parent = engine::Services::Get<EffectLayer>().EffectRoot();
    if (!parent) parent = tempTran();

    engine::GameObject* go = nullptr;
    if (auto it = eff_Dic.find(resName); it != eff_Dic.end()) go = TakeLive(it->second);
    if (go) {
        go->SetParent(parent, true);
        go->SetPosition(pos);
    } else {
        auto asset = engine::prefab::Prefabs::Load(effPrefabFolder + resName);
        if (!asset) return nullptr;
        go = engine::prefab::Prefabs::Instantiate(asset, parent);
        // PushEffGo files the object by this name, so it must equal the key looked up above.
        go->SetName(resName);
        go->SetPosition(pos);
        go->localRotation = asset->root.rotation;
        // The delay is set before NotifyShown below, because PoolItem::OnShow reads it when
        // starting its timer. An asset without a pool item gets no timer here and stays out until
        // someone returns it.
        if (asset->poolItem == "EffPoolItem") go->AddComponent<EffPoolItem>()->inPoolTime = asset->inPoolTime;
        else if (asset->poolItem) spdlog::warn("PoolGameObject: {} names an unknown pool item '{}'", resName, *asset->poolItem);
    }
    go->localScale = engine::Vector3::one();
    go->SetActive(true);
    engine::prefab::NotifyShown(go);
    return go;
}

void PoolGameObject::PushEffGo(engine::GameObject* go) {
    if (!go || go->isDestroying()) return;
    engine::Tweens::Kill(go);
    auto& list = eff_Dic[go->name()];
    go->SetParent(gameObject(), true);
    go->SetActive(false);
    // Returned twice (its taker and its own timer): it must still be handed out only once.
    if (!Contains(list, go)) list.emplace_back(go);
}

void PoolGameObject::RecoveryAllEle() {
    while (!activeEleList.empty()) {
        engine::GameObject* go = activeEleList.front().get();
        // Removing the entry before the push shortens the list on every pass, so the loop ends
        // even when the object is dead.
        activeEleList.erase(activeEleList.begin());
        if (go && !go->isDestroying()) PushEleGo(go);
    }
}

} // namespace board
