// CombCtrl: goal counting, the settled-board decision, the end of a level with its leftover-move
// bonus and skip, the small red packet, and the flight of a collected element to its goal icon.
#include "board/CombCtrl.h"
#include "board/CombState.h"
#include "board/ElementItem.h"
#include "board/FiringFx.h"
#include "board/LevelModel.h"
#include "board/link/BoardViews.h"
#include "board/link/LevelScreen.h"
#include "board/pool/EffectLayer.h"
#include "board/pool/PoolGameObject.h"
#include "board/rules/ElementSpecials.h"
#include "board/rules/Goals.h"
#include "economy/controller/GameMgr.h"
#include "economy/controller/SoundType.h"
#include "economy/money/MoneyDM.h"
#include "economy/record/UserInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/tween/Tween.h"
#include "engine/util/Random.h"
#include "shell/event/EventMgr.h"
#include "shell/model/DataModelBase.h"
#include "shell/model/LvlDM.h"

#include <spdlog/spdlog.h>

namespace board {

namespace {

// A collected element flying to its goal icon draws over the level screen's graphics.
constexpr int kFlyingOrder = 100;

} // namespace

void CombCtrl::OnRemoveEle(int code) {
    auto& goal = st_->goal;
    const auto& level = st_->grid.curLevelData;
    if (!level) return;
    const GoalCount result = CountRemoval(level->target.taskCodeNum, goal.taskCodeNum, code, goal.isCompleteTask);
    if (!result.counted) return;
    if (result.codeReached) {
        spdlog::info("complete task code : {}", code);
        CheckCompleteTask();
    }
    ++goal.completeTargetNum;
    shell::EventMgr::Invoke(shell::EventNames::CompleteOneTarget, GoalFraction(goal.completeTargetNum, goal.totalTargetNum));
    shell::EventMgr::Invoke(shell::EventNames::ChangeLevelTarget);
}

void CombCtrl::CheckCompleteTask() {
    const auto& level = st_->grid.curLevelData;
    if (level && AllGoalsMet(level->target.taskCodeNum, st_->goal.taskCodeNum)) st_->goal.isCompleteTask = true;
}

bool CombCtrl::IsGameOver() const {
    return (DataConfig().hasStep && st_->goal.totalStep <= 0) || st_->goal.isCompleteTask;
}

// The settled-board decision, once nothing moves, fills or fires: hand over a collected small red
// packet first; at the end of the level the leftover-move bonus or the result; otherwise make sure a
// move exists.
void CombCtrl::CheckGameOver() {
    const auto& g = st_->grid;
    auto& goal = st_->goal;
    const auto& fill = st_->fill;
    // After a skip the end view is on its way; nothing else may start.
    if (goal.openGameEndView || goal.isSkipGameWaiting || (g.lvlDM && g.lvlDM->isUIModel()) || !fill.dropObject.empty() ||
        fill.isCheckFilling || !fill.waitFillList.empty() || st_->special.tapSpecialTimes > 0 || !g.isStartGame)
        return;
    // The leftover-move sequence decides once it has fired everything.
    if (goal.isChangingStep) return;
    if (goal.isWaittingShowSmallRedpack) {
        goal.isWaittingShowSmallRedpack = false;
        // Released while the level is ending (by the leftover-move bonus): the packet is dropped,
        // since the result's own red packet pays for the level, and the end goes on.
        const bool ending = g.lvlDM && g.lvlDM->isGameEnding;
        engine::Services::Get<LevelScreen>().OnClickSmallRedpack();
        if (!ending) return;
        spdlog::info("[board] the small red packet was released as the level ended; dropped");
    }
    if (IsGameOver()) {
        StopPrompt(true);
        if (g.lvlDM) g.lvlDM->isGameEnding = true;
        if (goal.isCompleteTask && DataConfig().hasStep && goal.totalStep > 0) StartCoroutine(IEWaitGameOver());
        else OpenEndView();
        return;
    }
    if (!CheckSpecial()) RefreshMap();
}

void CombCtrl::OpenEndView() { StartCoroutine(IEOpenEndView()); }

engine::Sequence CombCtrl::IEOpenEndView() {
    co_await engine::WaitFrame{};
    auto& goal = st_->goal;
    if (!goal.openGameEndView) {
        if (shell::LvlDM* model = st_->grid.lvlDM) {
            if (!model->openGameEndView)
                model->openGameEndView = [] {
                    engine::Services::Get<BoardViews>().OpenResultView(LevelModel().curStarCount > 0);
                };
            model->GameEnd(goal.isCompleteTask, goal.totalStep);
        }
        st_->grid.running = false;
    }
    goal.openGameEndView = true;
}

// The leftover-move bonus: each move left turns a random block into a rocket or a bomb (a trail
// flies from the moves box to it), then every special on the board fires, and the decision runs
// again.
engine::Sequence CombCtrl::IEWaitGameOver() {
    auto& goal = st_->goal;
    if (goal.isChangingStep) co_return;
    goal.isChangingStep = true;
    if (!goal.isGameWaiting_ChangeStep) {
        goal.isGameWaiting_ChangeStep = true;
        shell::EventMgr::Invoke(shell::EventNames::CompleteLevelAllTarget);
    }
    co_await engine::WaitSeconds{0.1f};

    const int size_x = st_->grid.size_x, size_y = st_->grid.size_y;
    std::vector<MapIndex*> candidates;
    for (int x = 0; x < size_x; ++x)
        for (int y = 0; y < size_y; ++y)
            if (MapIndex* cell = GetCell(x, y); cell && cell->CanComb() && !cell->Ele()->IsSpecialType())
                candidates.push_back(cell);
    const bool hadCandidates = !candidates.empty();
    engine::Weak<CombCtrl> self(this);
    while (DataConfig().hasStep && goal.totalStep > 0 && !candidates.empty()) {
        const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
        MapIndex* cell = candidates[pick];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        if (!cell->Ele() || cell->Ele()->IsSpecialType()) continue;
        --goal.totalStep;
        const engine::Vector3 to = cell->pos();
        engine::Vector3 from{0, 0, to.z};
        if (const auto text = engine::Services::Get<LevelScreen>().MovesTextPos()) from = {text->x, text->y, to.z};
        engine::GameObject* trail = fx::Pull("SFX_Resultrail", from);
        fx::PlaySound(economy::SoundType::change_left_step);
        auto arrive = [self, cell, trail] {
            CombCtrl* ctrl = self.get();
            if (!ctrl) return;
            // The trail has no timer of its own: it always goes back.
            fx::Push(trail);
            ElementItem* e = cell->Ele();
            if (!e) return;
            static constexpr int kCodes[] = {kRocketCodeA, kRocketCodeB, kBombCode};
            const int code = kCodes[engine::Random::Range(0, 3)];
            if (const Row* row = ctrl->st_->grid.lvlDM->GetEleByCode(code)) e->ResetEleInfo(row);
            e->isWaitingBoom = true;
            shell::EventMgr::Invoke(shell::EventNames::ChangeLevelLimit, static_cast<std::int32_t>(ctrl->st_->goal.totalStep));
            fx::Pull("SFX_Compound", cell->pos());
        };
        if (trail) engine::Tweens::Move(trail, to, 0.3f).SetEase(engine::Ease::Linear).OnComplete(arrive);
        else arrive();
        co_await engine::WaitSeconds{0.2f};
    }
    co_await engine::WaitSeconds{0.2f};

    // Every special fires before the result: specials that fall into cells the scan has passed, or
    // that the fired ones make, are found by the next scan once the board has settled.
    bool fired = false;
    const auto settled = [this] {
        const auto& fill = st_->fill;
        return fill.dropObject.empty() && !fill.isCheckFilling && fill.waitFillList.empty() &&
               st_->special.tapSpecialTimes == 0;
    };
    for (bool scanAgain = true; scanAgain;) {
        scanAgain = false;
        for (int x = 0; x < size_x; ++x)
            for (int y = 0; y < size_y; ++y) {
                MapIndex* cell = GetCell(x, y);
                if (!cell || !cell->CanComb() || !cell->Ele()->IsSpecialType()) continue;
                ElementItem* e = cell->Ele();
                e->isWaitingBoom = false;
                RemoveSpecial(e);
                fired = scanAgain = true;
                co_await engine::WaitSeconds{0.2f};
            }
        if (scanAgain) co_await engine::WaitUntil{settled};
    }
    co_await engine::WaitFrame{};
    goal.isChangingStep = false;
    // A board with nothing to convert and nothing to fire would restart this sequence forever.
    if (!hadCandidates && !fired && goal.totalStep > 0) {
        spdlog::info("[board] no block takes the {} moves left; the level ends", goal.totalStep);
        OpenEndView();
        co_return;
    }
    CheckGameOver();
}

void CombCtrl::StopWaitGameOverToEnd() {
    auto& goal = st_->goal;
    goal.isSkipGameWaiting = true;
    if (goal.openGameEndView) return;
    StopAllCoroutines();
    // The stopped sequences never give back what they held; the level is over.
    st_->special.tapSpecialTimes = 0;
    goal.isChangingStep = false;
    st_->special.isUsingTools = false;
    st_->fill.waitFillList.clear();
    st_->fill.waitingRemoveVDic.clear();
    OpenEndView();
}

void CombCtrl::OnClickRedpack() {
    st_->goal.isWaittingShowSmallRedpack = true;
    // Handed over once: a later hit on the cell must not bring it back.
    st_->goal.redpackMapIndex = nullptr;
    CheckGameOver();
}

// The small red packet sits on a random block once per level, from level 2 with the pseudo-money
// ladder (or from level 4 without it), while the red-packet function is on.
void CombCtrl::PlaceSmallRedpack() {
    const shell::LvlDM* model = st_->grid.lvlDM;
    if (!model) return;
    const int level = model->curLevel();
    const economy::GameDataConfig& config = DataConfig();
    const bool hasLadder = !shell::DataModelManager::Instance().GetDataModel<economy::MoneyDM>().falseConfigs.empty();
    if (!((config.has200 && level > 1 && hasLadder) || (!config.has200 && level > 3))) return;
    std::vector<MapIndex*> candidates;
    for (int x = 0; x < st_->grid.size_x; ++x)
        for (int y = 0; y < st_->grid.size_y; ++y)
            if (MapIndex* cell = GetCell(x, y); cell && cell->CanComb()) candidates.push_back(cell);
    // The controller's default when no controller runs (the board alone, in tools and tests).
    const bool funcOn = economy::GameMgr::Instacne ? economy::GameMgr::Instacne->redPackFuncState : true;
    if (!funcOn || candidates.empty() || economy::UserInfo::Instance().lastLvlShowSamllRedpackge >= level) return;
    MapIndex*& placed = st_->goal.redpackMapIndex;
    placed = candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    engine::Services::Get<LevelScreen>().SetSamllRedPos(placed->pos());
}

void CombCtrl::MoveToTarget(ElementItem* ele) {
    if (!ele) return;
    engine::GameObject* icon = engine::Services::Get<LevelScreen>().TargetIcon(ele->Code());
    if (!icon) {
        PushEle(ele);
        return;
    }
    const engine::Vector3 at = icon->position();
    engine::GameObject* go = ele->go();
    // The icon sits on the level screen: fly above it and outside the board's mask. Taking the
    // element from the pool again resets its parent, order and mask.
    if (engine::GameObject* root = engine::Services::Get<EffectLayer>().EffectRoot()) go->SetParent(root, true);
    if (ele->spr) {
        ele->spr->maskInteraction = engine::SpriteMaskInteraction::None;
        ele->spr->sortingOrder = kFlyingOrder;
    }
    engine::Weak<CombCtrl> self(this);
    engine::Weak<ElementItem> flying(ele);
    engine::Tweens::Move(go, {at.x, at.y, go->position().z}, 0.5f).SetEase(engine::Ease::Linear).OnComplete([self, flying] {
        CombCtrl* ctrl = self.get();
        if (ElementItem* f = flying.get(); f && ctrl) ctrl->PushEle(f);
    });
}

} // namespace board
