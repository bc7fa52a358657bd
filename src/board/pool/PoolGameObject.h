// PoolGameObject: the process-wide pool of board element objects and effect objects. Idle objects
// hang inactive under the pool's persistent object; elements in use hang under "TempPool" (a scene
// object, created on first need), effects under the interface root or "TempPool". Objects that went
// with a scene are found destroyed in the idle lists and skipped.
//
// Elements come from "Prefab/ele/ele_prefab", effects from "Prefab/eff/" + name (engine/prefab).
// The board's element component derives from PoolElement; effects taken for the interface hang
// under the EffectLayer service's root (pool/EffectLayer.h).
// Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace board {

// What the pool needs of a board element: the recycle count and the hook run just before pooling.
class PoolElement : public engine::Component {
public:
    int recoveryTimes = 0;  // only grows: sequences compare it to see whether the object was recycled
    virtual void OnReadyPushPool() {}
};

class PoolGameObject : public engine::Component {
public:
    using ObjectList = std::vector<engine::Weak<engine::GameObject>>;

    // The pool, on a persistent object named "PoolGameObject" created on first access.
    static PoolGameObject& Instance();
    static bool Exists();

    // Runs once on every new element object (the board attaches its element component).
    static inline std::function<void(engine::GameObject*)> onNewElement;

    static constexpr const char* elePrefabPath = "Prefab/ele/ele_prefab";
    static constexpr const char* effPrefabFolder = "Prefab/eff/";

    ObjectList eleList;
    ObjectList activeEleList;
    std::map<std::string, ObjectList> eff_Dic;

    // An idle element object, or a new one; under "TempPool", scale 1, left for the caller to set
    // up and activate.
    engine::GameObject* PullEleGo();
    void PushEleGo(PoolElement* ele);
    void PushEleGo(engine::GameObject* go);
    // The effect `resName` at world `pos`, shown; null when there is no such effect.
    engine::GameObject* PullEffGo(const std::string& resName, engine::Vector3 pos, bool uiRoot);
    void PushEffGo(engine::GameObject* go);
    // Returns every element object the pool created that has not come back.
    void RecoveryAllEle();

    engine::GameObject* tempTran();

    void OnDestroy() override;

private:
    engine::GameObject* NewElementObject(engine::GameObject* parent);
    static engine::GameObject* TakeLive(ObjectList& list);

    engine::Weak<engine::GameObject> tempTran_;
};

} // namespace board
