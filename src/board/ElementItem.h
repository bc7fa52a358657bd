// Board elements: EleBase (the visual object of one element: picture, tap box, animator, highlight
// and glow) and ElementItem, the kind every element on the board is (covers included). The object
// comes from the element pool (ele_prefab: visual child "ele", highlight child "light"); the
// component is attached once per object and re-dressed on every use by ResetEleInfo/CheckSize.
// EleUpObs and EleLowObs are declared kinds that nothing creates. Main thread only.
#pragma once

#include "board/pool/PoolGameObject.h"
#include "board/rules/ElementType.h"
#include "engine/core/Weak.h"
#include "engine/render/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
} // namespace engine

namespace board {

class MapIndex;

class EleBase : public PoolElement {
public:
    MapIndex* mi = nullptr;  // the cell it belongs to; null while unplaced or pooled
    engine::SpriteRenderer* spr = nullptr;
    engine::GameObject* eleObj = nullptr;
    engine::GameObject* light = nullptr;
    engine::BoxCollider2D* box = nullptr;
    engine::Weak<engine::GameObject> eff_light;  // the glow "SFX_Prop", made on first need
    const Row* eleInfo = nullptr;
    std::vector<int> hitSourceList;
    engine::Animator* anim = nullptr;
    bool isWaitingBoom = false;
    bool isPlayingRemoveEff = false;
    bool isChangeEffOrder = false;

    void Awake() override;

    void ResetEleInfo(const Row* row);
    void ResetSprite(engine::SpriteRef sprite);
    void ResetSprite(const std::string& name);
    void ResetMapIndex(MapIndex* cell);
    void CheckSize();
    void SetLightState(bool on);
    void ShowEffLight(bool on);
    void SetEffLightOrder(int order);
    void Scale();
    void Idle();
    void Shake();
    virtual void OnMoveComplete();
    void OnReadyPushPool() override;
    std::string ToString() const;

    // Predicates of the current row (see rules/ElementType.h).
    bool IsSpecialType() const { return board::IsSpecialType(eleInfo); }
    bool CanComb() const { return board::CanComb(eleInfo); }
    bool CanTap() const;
    bool CanTap_UseTool() const;
    bool CanFall() const { return board::CanFall(eleInfo); }
    bool CanRemove() const { return board::CanRemove(eleInfo); }
    bool CanEdgeEffect() const { return board::CanEdgeEffect(eleInfo); }
    bool Is(std::string_view type) const { return eleInfo && eleInfo->EleType == type; }
    int Code() const { return eleInfo ? eleInfo->Code : 0; }
    const std::string& spriteName() const;

    // The object's liveness and pooling state.
    engine::GameObject* go() const { return gameObject(); }

private:
    void bindParts();
};

class ElementItem : public EleBase {
public:
    // Landing: the drop item is collected in its column's lowest cell.
    void OnMoveComplete() override;
};

class EleUpObs : public EleBase {};
class EleLowObs : public EleBase {};

} // namespace board
