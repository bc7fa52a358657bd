// CombCtrl: goal counting, the settled-board decision, the end of a level with its leftover-move
// bonus and skip, the small red packet, and the flight of a collected element to its goal icon.
#include "board/BoardLinks.h"
#include "board/CombCtrl.h"
#include "board/ElementItem.h"
#include "board/LevelScreenLink.h"
#include "board/FiringFx.h"
#include "board/pool/PoolGameObject.h"
#include "board/rules/Goals.h"
#include "economy/controller/GameMgr.h"
#include "economy/controller/SoundType.h"
#include "economy/money/MoneyDM.h"
#include "economy/record/UserInfo.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "shell/event/EventMgr.h"
#include "shell/level/LevelView.h"
#include "shell/model/DataModelBase.h"

#include <spdlog/spdlog.h>

namespace board {

namespace {

// A collected element flying to its goal icon draws over the level screen's graphics.
constexpr int kFlyingOrder = 100;

} // namespace

shell::LevelView* CombCtrl::LevelScreen() const {
    shell::VIewBase* view = lvlView.get();
    if (!view || view->gameObject()->isDestroying()) return nullptr;
    return dynamic_cast<shell::LevelView*>(view);
}

void CombCtrl::OnRemoveEle(int code) {
    if (!curLevelData) return;
    const GoalCount result = CountRemoval(curLevelData->target.taskCodeNum, taskCodeNum, code, isCompleteTask);
    if (!result.counted) return;
    if (result.codeReached) {
        spdlog::info("complete task code : {}", code);
        CheckCompleteTask();
    }
    ++completeTargetNum;
    shell::EventMgr::Invoke(shell::EventNames::CompleteOneTarget, GoalFraction(completeTargetNum, totalTargetNum));
    shell::EventMgr::Invoke(shell::EventNames::ChangeLevelTarget);
}

void CombCtrl::CheckCompleteTask() {
    if (curLevelData && AllGoalsMet(curLevelData->target.taskCodeNum, taskCodeNum)) isCompleteTask = true;
}

bool CombCtrl::IsGameOver() const { return (DataConfig().hasStep && totalStep <= 0) || isCompleteTask; }

void CombCtrl::CheckGameOver() {
    // After a skip the end view is on its way; nothing else may start.
    if (openGameEndView || isSkipGameWaiting || (lvlDM && lvlDM->isUIModel()) || !dropObject.empty() || isCheckFilling ||
        !waitFillList.empty() || tapSpecialTimes > 0 || !isStartGame)
        return;
    if (isWaittingShowSmallRedpack) {
        isWaittingShowSmallRedpack = false;
        if (shell::LevelView* view = LevelScreen()) view->OnClickSmallRedpack();
        else LinkMissing("LevelView (small red packet)");
        return;
    }
    if (IsGameOver()) {
        StopPrompt(true);
        if (lvlDM) lvlDM->isGameEnding = true;
        if (isCompleteTask && DataConfig().hasStep && totalStep > 0) StartCoroutine(IEWaitGameOver());
        else OpenEndView();
        return;
    }
    if (!CheckSpecial()) RefreshMap();
}

void CombCtrl::OpenEndView() { StartCoroutine(IEOpenEndView()); }

engine::Sequence CombCtrl::IEOpenEndView() {
    co_await engine::WaitFrame{};
    if (!openGameEndView) {
        if (lvlDM) {
            if (!lvlDM->openGameEndView) lvlDM->openGameEndView = OpenStandInResultView;
            lvlDM->GameEnd(isCompleteTask, totalStep);
        }
        running_ = false;
    }
    openGameEndView = true;
}

engine::Sequence CombCtrl::IEWaitGameOver() {
    if (isChangingStep) co_return;
    isChangingStep = true;
    if (!isGameWaiting_ChangeStep) {
        isGameWaiting_ChangeStep = true;
        shell::EventMgr::Invoke(shell::EventNames::CompleteLevelAllTarget);
    }
    co_await engine::WaitSeconds{0.1f};

    std::vector<MapIndex*> candidates;
    for (int x = 0; x < size_x; ++x)
        for (int y = 0; y < size_y; ++y)
            if (MapIndex* cell = GetCell(x, y); cell && cell->CanComb() && !cell->Ele()->IsSpecialType())
                candidates.push_back(cell);
    const bool hadCandidates = !candidates.empty();
    engine::Weak<CombCtrl> self(this);
    while (DataConfig().hasStep && totalStep > 0 && !candidates.empty()) {
        const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
        MapIndex* cell = candidates[pick];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        if (!cell->Ele() || cell->Ele()->IsSpecialType()) continue;
        --totalStep;
        const engine::Vector3 to = cell->pos();
        engine::Vector3 from{0, 0, to.z};
        if (shell::LevelView* view = LevelScreen(); view && view->tx_limitNum) {
            const engine::Vector3 text = view->tx_limitNum->gameObject()->position();
            from = {text.x, text.y, to.z};
        }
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
            if (const Row* row = ctrl->lvlDM->GetEleByCode(code)) e->ResetEleInfo(row);
            e->isWaitingBoom = true;
            shell::EventMgr::Invoke(shell::EventNames::ChangeLevelLimit, static_cast<std::int32_t>(ctrl->totalStep));
            fx::Pull("SFX_Compound", cell->pos());
        };
        if (trail) engine::Tweens::Move(trail, to, 0.3f).SetEase(engine::Ease::Linear).OnComplete(arrive);
        else arrive();
        co_await engine::WaitSeconds{0.2f};
    }
    co_await engine::WaitSeconds{0.2f};

    bool fired = false;
    for (int x = 0; x < size_x; ++x)
        for (int y = 0; y < size_y; ++y) {
            MapIndex* cell = GetCell(x, y);
            if (!cell || !cell->CanComb() || !cell->Ele()->IsSpecialType()) continue;
            ElementItem* e = cell->Ele();
            e->isWaitingBoom = false;
            RemoveSpecial(e);
            fired = true;
            co_await engine::WaitSeconds{0.2f};
        }
    co_await engine::WaitFrame{};
    isChangingStep = false;
    // A board with nothing to convert and nothing to fire would restart this sequence forever.
    if (!hadCandidates && !fired && totalStep > 0) {
        spdlog::info("[board] no block takes the {} moves left; the level ends", totalStep);
        OpenEndView();
        co_return;
    }
    CheckGameOver();
}

void CombCtrl::StopWaitGameOverToEnd() {
    isSkipGameWaiting = true;
    if (openGameEndView) return;
    StopAllCoroutines();
    // The stopped sequences never give back what they held; the level is over.
    tapSpecialTimes = 0;
    isChangingStep = false;
    isUsingTools = false;
    waitFillList.clear();
    waitingRemoveVDic.clear();
    OpenEndView();
}

void CombCtrl::OnClickRedpack() {
    isWaittingShowSmallRedpack = true;
    // Handed over once: a later hit on the cell must not bring it back.
    redpackMapIndex = nullptr;
    CheckGameOver();
}

void CombCtrl::PlaceSmallRedpack() {
    if (!lvlDM) return;
    const int level = lvlDM->curLevel();
    const economy::GameDataConfig& config = DataConfig();
    const bool hasLadder = !shell::DataModelManager::Instance().GetDataModel<economy::MoneyDM>().falseConfigs.empty();
    if (!((config.has200 && level > 1 && hasLadder) || (!config.has200 && level > 3))) return;
    std::vector<MapIndex*> candidates;
    for (int x = 0; x < size_x; ++x)
        for (int y = 0; y < size_y; ++y)
            if (MapIndex* cell = GetCell(x, y); cell && cell->CanComb()) candidates.push_back(cell);
    // The controller's default when no controller runs (the board alone, in tools and tests).
    const bool funcOn = economy::GameMgr::Instacne ? economy::GameMgr::Instacne->redPackFuncState : true;
    if (!funcOn || candidates.empty() || economy::UserInfo::Instance().lastLvlShowSamllRedpackge >= level) return;
    redpackMapIndex = candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    if (shell::LevelView* view = LevelScreen()) view->SetSamllRedPos(redpackMapIndex->pos());
    else LinkMissing("LevelView (small red packet)");
}

void CombCtrl::MoveToTarget(ElementItem* ele) {
    if (!ele) return;
    shell::LevelView* view = LevelScreen();
    engine::GameObject* icon = nullptr;
    if (view)
        if (auto it = view->targetGoDic.find(ele->Code()); it != view->targetGoDic.end()) icon = it->second;
    if (!icon) {
        PushEle(ele);
        return;
    }
    const engine::Vector3 at = icon->position();
    engine::GameObject* go = ele->go();
    // The icon sits on the level screen: fly above it and outside the board's mask. Taking the
    // element from the pool again resets its parent, order and mask.
    if (PoolGameObject::uiRootProvider)
        if (engine::GameObject* root = PoolGameObject::uiRootProvider()) go->SetParent(root, true);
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
