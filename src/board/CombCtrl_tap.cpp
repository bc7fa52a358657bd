// CombCtrl: per-frame input, the tap, the group searches over cells, the hit primitive and the
// tutorial gates of the first levels.
#include "board/BoardLinks.h"
#include "board/CombCtrl.h"
#include "board/ElementItem.h"
#include "board/guide/NewGuidanceView.h"
#include "board/rules/Groups.h"
#include "economy/controller/GameMgr.h"
#include "economy/controller/SoundType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Physics2D.h"
#include "engine/storage/Settings.h"
#include "shell/event/EventMgr.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace board {

namespace {
ElementItem* ElementAt(engine::Vector2 screen) {
    engine::BoxCollider2D* hit = engine::Physics2D::RaycastScreen(screen);
    return hit ? hit->gameObject()->GetComponent<ElementItem>() : nullptr;
}

std::vector<MapIndex*> ToCells(const CombCtrl& ctrl, const std::vector<Cell>& cells) {
    std::vector<MapIndex*> out;
    out.reserve(cells.size());
    for (const Cell c : cells) out.push_back(ctrl.GetCell(c));
    return out;
}

bool InList(const std::vector<MapIndex*>& list, const MapIndex* mi) {
    return std::find(list.begin(), list.end(), mi) != list.end();
}
} // namespace

bool CombCtrl::CanTapEle() const { return !IsGameOver() && tapSpecialTimes == 0 && !isRefreshing && !isUsingTools; }

void CombCtrl::Update() {
    if (!running_ || !isStartGame || isNewGuiding) return;
    const bool pressed = engine::Input::GetMouseButtonDown(0);
    const bool busy = IsGameOver() || tapSpecialTimes > 0 || isRefreshing || isUsingTools || (lvlDM && lvlDM->isUIModel());
    if (busy) {
        if (pressed && IsGameOver() && tapSpecialTimes == 0 && !openGameEndView && !isChangingStep) {
            spdlog::warn("没有检测到掉落结束或者未等待特殊元素消除结束");
            CheckGameOver();
        }
        return;
    }
    // The hint timer.
    if (!isNewGuiding && newGuidStep == 0 && !GuideViewOpen() && IsSettled()) {
        promptTime += engine::Time::deltaTime;
        if (promptTime > 3.0f) StartPrompt();
    }
    if (!pressed) return;
    StopPrompt(false);
    if (newGuidStep == 13 && GuideViewOpen() && lvlView) {
        FinishGuidStep13();
        return;
    }
    if (ElementItem* ele = ElementAt(engine::Input::mousePosition())) TapElement(ele);
}

void CombCtrl::TapElement(ElementItem* ele) {
    if (!ele || !ele->mi) return;
    MapIndex* mi = ele->mi;
    // 1: tutorial gates.
    if (newGuidStep == 2) {
        if (!(mi->x() == 3 && mi->y() == 3 && ele->IsSpecialType())) return;
        if (auto* view = newGuidView.get()) view->CloseNewGuid();
        newGuidView.reset();
        if (DataConfig().isGuidTarget) {
            newGuidStep = 13;
            isNewGuiding = true;
            StartCoroutine(IENewGuidStep13());
        } else {
            newGuidStep = 0;
            CheckGuidComb();
        }
    } else if (newGuidStep == 1) {
        if (!(mi->y() == 4 && mi->x() >= 2 && mi->x() <= 4)) return;
        if (auto* view = newGuidView.get()) view->CloseNewGuid();
        newGuidView.reset();
        newGuidStep = 2;
        isNewGuiding = true;
        StartCoroutine(IENewGuidStep2());
    } else if (isCheckNewGuid_comb1 && !list_guide1.empty() && GuideViewOpen()) {
        if (!InList(list_guide1, mi)) return;
        engine::Settings::SetInt("NewGuid_6", 1);
        list_guide1.clear();
        isCheckNewGuid_comb1 = false;
        if (auto* view = newGuidView.get()) view->CloseNewGuid();
        newGuidView.reset();
    } else if (isCheckNewGuid_comb2 && !list_guide2.empty() && GuideViewOpen()) {
        if (!InList(list_guide2, mi)) return;
        engine::Settings::SetInt("NewGuid_7", 1);
        list_guide2.clear();
        isCheckNewGuid_comb2 = false;
        if (auto* view = newGuidView.get()) view->CloseNewGuid();
        newGuidView.reset();
    }
    // 2 to 5.
    if (isWaittingShowSmallRedpack) return;
    if (selectTool != ToolType::none && ele->CanTap_UseTool()) {
        UseTool(ele);
        return;
    }
    if (!ele->CanTap()) return;
    if (testTool) {
        if (const Row* row = lvlDM->GetEleByCode(testToolChangeCode)) ele->ResetEleInfo(row);
        return;
    }
    // 6: the move.
    if (economy::GameMgr::Instacne) economy::GameMgr::Instacne->PlaySound(economy::SoundType::item_place);
    if (ele->IsSpecialType()) {
        --totalStep;
        shell::EventMgr::Invoke(shell::EventNames::ChangeLevelLimit, static_cast<std::int32_t>(totalStep));
        std::vector<MapIndex*> cluster;
        CheckCombSpecail(mi, cluster);
        RemoveSpecialList(cluster);
    } else {
        std::vector<MapIndex*> group;
        CheckComb(mi, group);
        if (group.size() >= static_cast<std::size_t>(combNum)) {
            --totalStep;
            shell::EventMgr::Invoke(shell::EventNames::ChangeLevelLimit, static_cast<std::int32_t>(totalStep));
            ++hitEleIndex;
            if (group.size() >= 5) {
                CombToSpecial(group, hitEleIndex);
            } else {
                std::vector<board::Cell> emptied;
                for (MapIndex* cell : group) {
                    CombEle(cell->Ele(), true, true, false, true, hitEleIndex, false);
                    if (!cell->Ele()) emptied.push_back({cell->x(), cell->y()});
                }
                waitFillList.insert(waitFillList.end(), emptied.begin(), emptied.end());
                Invoke("CheckFill", [this] { CheckFill(); }, delayTimeFillEle);
            }
        }
    }
    // 9: the first tap of the level.
    if (!hasTapElement) TrackFirstTap();
}

void CombCtrl::TrackFirstTap() {
    startGameTime = static_cast<float>(engine::Time::time);
    hasTapElement = true;
    const int level = lvlDM ? lvlDM->curLevel() : 0;
    if (Links().trackEventArray)
        Links().trackEventArray("PullzeGame", {{"activity_state", "点击消除"}},
                                {{"activity_state_value", 3}, {"level_number", level}}, {});
    else LinkMissing("trackEventArray");
    if (Links().trackGALevel) Links().trackGALevel(level, 0);
}

void CombCtrl::CheckComb(MapIndex* mi, std::vector<MapIndex*>& mapList) {
    if (!mi) return;
    for (MapIndex* cell : ToCells(*this, GroupOf(*this, {mi->x(), mi->y()}))) mapList.push_back(cell);
}

void CombCtrl::CheckCombSpecail(MapIndex* mi, std::vector<MapIndex*>& mapList) {
    if (!mi) return;
    for (MapIndex* cell : ToCells(*this, SpecialClusterOf(*this, {mi->x(), mi->y()}))) mapList.push_back(cell);
}

void CombCtrl::CombEle(ElementItem* ele, bool checkUp, bool checkAround, bool SetNullButNotDestory, bool OpEle,
                       int hitSource, bool checkSpecail) {
    if (!ele || (ele->isWaitingBoom && checkSpecail) || ele->isPlayingRemoveEff) return;
    MapIndex* mi = ele->mi;
    if (!mi) return;
    const int x = mi->x(), y = mi->y();
    if (redpackMapIndex == mi) {
        redpackMapIndex = nullptr;
        isWaittingShowSmallRedpack = true;
    }
    if (OpEle) {
        if (checkSpecail && ele->IsSpecialType()) {
            RemoveSpecial(ele);
        } else if (ele->eleInfo && ele->eleInfo->UpperCode != 0) {
            if (const Row* upper = lvlDM->GetEleByCode(ele->eleInfo->UpperCode)) ele->ResetEleInfo(upper);
            else spdlog::error("[board] catalogue has no row for UpperCode {} of code {}", ele->eleInfo->UpperCode, ele->Code());
        } else if (SetNullButNotDestory) {
            mi->SetEleNull();
        } else if (ele->CanRemove()) {
            mi->DestoryEle();
        }
    }
    if (checkUp) RemoveUp(x, y);
    if (checkAround) RemoveAroundEleObs(x, y, hitSource);
}

void CombCtrl::CheckGuidComb() {
    if (!lvlDM || lvlDM->curLevel() > 3) return;
    if (engine::Settings::GetInt("NewGuid_6", 0) == 0) isCheckNewGuid_comb1 = true;
    if (engine::Settings::GetInt("NewGuid_7", 0) == 0) isCheckNewGuid_comb2 = true;
}

bool CombCtrl::GuideViewOpen() const {
    const NewGuidanceView* view = newGuidView.get();
    return view && !view->gameObject()->isDestroying();
}

void CombCtrl::OpenGuide(int step, engine::Vector3 handPos) {
    NewGuidanceView* view = NewGuidanceView::OpenGuide();
    if (!view) return;
    newGuidView = view;
    view->Show(step, handPos, nullptr);
}

engine::Sequence CombCtrl::IENewGuidStep2() {
    co_await engine::WaitSeconds{0.3f};
    if (MapIndex* cell = GetCell(3, 3)) {
        OpenGuide(2, cell->pos());
        if (ElementItem* e = cell->Ele(); e && e->spr) e->spr->sortingOrder = 301;
    }
    isNewGuiding = false;
}

engine::Sequence CombCtrl::IENewGuidStep13() {
    co_await engine::WaitSeconds{0.6f};
    const engine::Vector3 target = Links().levelViewGetTargetPos ? Links().levelViewGetTargetPos() : engine::Vector3{};
    OpenGuide(13, target);
    if (Links().levelViewShowTarget_Up) Links().levelViewShowTarget_Up(true);
    else LinkMissing("levelViewShowTarget_Up");
    isNewGuiding = false;
}

void CombCtrl::FinishGuidStep13() {
    newGuidStep = 0;
    if (auto* view = newGuidView.get()) view->Close();
    newGuidView.reset();
    if (Links().levelViewShowTarget_Up) Links().levelViewShowTarget_Up(false);
    CheckGuidComb();
    Invoke("CheckGameOver", [this] { CheckGameOver(); }, 0.02f);
}

} // namespace board
