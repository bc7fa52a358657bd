/*
 * Dresses a pooled element object for its current row and cell, and clears it when it goes back.
 * The parts are looked up in Awake; later ResetEleInfo sets the row and picture and ResetMapIndex
 * the cell, and both lead to CheckSize, which derives size, draw order and tap box from the two. A
 * finished drop arrives through OnMoveComplete, where ElementItem adds the collecting of the drop
 * item. OnReadyPushPool then drops the links to cell, row and glow, so the next use starts without
 * them.
 */
#include "board/ElementItem.h"

#include "board/CombCtrl.h"
#include "board/MapIndex.h"
#include "engine/core/GameObject.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "shell/asset/ResMgr.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace board {

namespace {
constexpr engine::Vector2 kElementSize{1.0f, 1.2f};
constexpr engine::Vector2 kCoverSize{1.26f, 1.32f};
// Ordinary elements are ordered at y - 100, so this fixed value puts a special above those in rows
// 0 to 11.
constexpr int kSpecialOrder = -88;
constexpr int kLightOrder = -70;
const std::string kNoName;
} // namespace

void EleBase::Awake() { bindParts(); }

void EleBase::bindParts() {
    engine::GameObject* root = gameObject();
    eleObj = root->FindChild("ele");
    light = root->FindChild("light");
    spr = eleObj ? eleObj->GetComponent<engine::SpriteRenderer>() : nullptr;
    box = root->GetComponent<engine::BoxCollider2D>();
    anim = root->GetComponent<engine::Animator>();
}

bool EleBase::CanTap() const { return board::CanTap(eleInfo, mi && mi->isMoving); }
bool EleBase::CanTap_UseTool() const { return board::CanTap_UseTool(eleInfo, mi && mi->isMoving); }

const std::string& EleBase::spriteName() const {
    return spr && spr->sprite ? spr->sprite->key : kNoName;
}

// A null row leaves the old picture and size in place. The row is stored first because CheckSize
// reads its type. When the new sprite cannot be loaded the old picture stays, but the size and
// flags are still refreshed.
void EleBase::ResetEleInfo(const Row* row) {
    eleInfo = row;
    if (!row) return;
    if (spriteName() != row->ResName) {
        if (auto sprite = shell::ResMgr::Instance().LoadEleSprite(row->ResName)) ResetSprite(sprite);
        else CheckSize();
    } else {
        CheckSize();
    }
}

void EleBase::ResetSprite(engine::SpriteRef sprite) {
    if (spr) spr->sprite = std::move(sprite);
    CheckSize();
}

// Changes the picture without touching the row. The visual child takes the sprite's name only
// after a successful load, and ToString prints that name.
void EleBase::ResetSprite(const std::string& name) {
    if (name != spriteName()) {
        if (auto sprite = shell::ResMgr::Instance().LoadEleSprite(name)) {
            if (spr) spr->sprite = std::move(sprite);
            if (eleObj) eleObj->SetName(name);
        }
    }
    CheckSize();
}

void EleBase::ResetMapIndex(MapIndex* cell) {
    mi = cell;
    if (cell) gameObject()->SetName(fmt::format("[{0},{1}]", cell->x(), cell->y()));
    CheckSize();
}

// Needs the row and cell to be set already; an unplaced element counts as row 0. In row 3 a cover
// gets order -57 and an ordinary element -97, so the cover lies on top. It also clears the two
// removal flags, which a reused object could otherwise carry over from its last use.
void EleBase::CheckSize() {
    const int y = mi ? mi->y() : 0;
    if (spr) {
        spr->drawMode = engine::SpriteDrawMode::Sliced;
        if (Is(ElementType::qp)) {
            spr->size = kCoverSize;
            spr->sortingOrder = y - 60;
            spr->maskInteraction = engine::SpriteMaskInteraction::None;
        } else {
            spr->size = kElementSize;
            spr->sortingOrder = IsSpecialType() ? kSpecialOrder : y - 100;
            spr->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
        }
    }
    // A cover has no tap box of its own, so it cannot be hit in place of the element under it.
    if (box) box->SetEnabled(!Is(ElementType::qp));
    isWaitingBoom = false;
    isPlayingRemoveEff = false;
}

void EleBase::SetLightState(bool on) {
    if (!light) return;
    light->SetActive(on);
    if (on)
        if (auto* lr = light->GetComponent<engine::SpriteRenderer>()) lr->sortingOrder = kLightOrder;
}

void EleBase::ShowEffLight(bool on) {
    engine::GameObject* glow = eff_light.get();
    if (!glow && on) {
        glow = PoolGameObject::Instance().PullEffGo("SFX_Prop", gameObject()->position(), false);
        if (!glow) return;
        glow->SetParent(gameObject(), true);
        eff_light = glow;
    }
    if (glow) glow->SetActive(on);
}

// Inactive children are included, so parts that are switched on later have the new order too. The
// flag tells OnReadyPushPool that this glow no longer has its original orders.
void EleBase::SetEffLightOrder(int order) {
    engine::GameObject* glow = eff_light.get();
    if (!glow) return;
    std::vector<engine::SpriteRenderer*> renderers;
    glow->GetComponentsInChildren(renderers, true);
    for (auto* r : renderers) r->sortingOrder = order;
    isChangeEffOrder = true;
}

void EleBase::Scale() {
    if (anim) anim->Play("ele_scale");
}
void EleBase::Idle() {
    if (anim) anim->Play("ele_idle");
}
void EleBase::Shake() {
    if (anim) anim->Play("ele_shake");
}

void EleBase::OnMoveComplete() {
    if (anim) anim->Play("ele_drop");
}

void EleBase::OnReadyPushPool() {
    if (engine::GameObject* glow = eff_light.get()) {
        // A glow with altered orders is destroyed, since the pool would hand it to its next user
        // with those orders.
        if (isChangeEffOrder) engine::GameObject::Destroy(glow);
        else PoolGameObject::Instance().PushEffGo(glow);
    }
    eff_light.reset();
    isChangeEffOrder = false;
    mi = nullptr;
    eleInfo = nullptr;
    hitSourceList.clear();
}

std::string EleBase::ToString() const {
    const int x = mi ? mi->x() : 0, y = mi ? mi->y() : 0;
    return fmt::format("[{0},{1}] : sprite={2}", x, y, eleObj ? eleObj->name() : std::string("null"));
}

void ElementItem::OnMoveComplete() {
    EleBase::OnMoveComplete();
    if (!Is(ElementType::yz) || !mi || !mi->IsMiniY) return;
    CombCtrl* ctrl = CombCtrl::Live();
    // The cell is emptied, and the goal reported, before CheckFill below, so that the cell already
    // counts as needing a fill.
    mi->SetEleNull();
    if (spr) {
        spr->sortingOrder = 310;
        // Without the mask the item stays visible when it leaves the board's area on its way to
        // the target.
        spr->maskInteraction = engine::SpriteMaskInteraction::None;
    }
    if (ctrl) {
        ctrl->MoveToTarget(this);
        ctrl->CheckFill();
    }
}

} // namespace board
