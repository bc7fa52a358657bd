// CombCtrl: the entry points of the board parts that build on this one — goal counting and the end
// of a level, specials and their combinations, boosters, the drop item's flight and the small red
// packet. Goal counting, IsGameOver and the settled-board decision are complete; the rest keeps the
// board playable until those parts replace it:
//   CombToSpecial      a group of five or more is removed like a smaller group (no special yet);
//   RemoveSpecialList  every special of the cluster is removed by one plain hit;
//   RemoveSpecial      the special is removed by one plain hit;
//   UseTool            no booster fires; the selection is cleared;
//   OpenEndView        requests the result screen at once (no leftover-move sequence yet);
//   MoveToTarget       the element goes back to the pool at once (no flight to the goal icon);
//   PlaceSmallRedpack  places nothing.
#include "board/BoardLinks.h"
#include "board/CombCtrl.h"
#include "board/ElementItem.h"
#include "board/rules/ElementType.h"
#include "economy/config/GameConfigs.h"
#include "shell/event/EventMgr.h"

#include <spdlog/spdlog.h>

namespace board {

void CombCtrl::OnRemoveEle(int code) {
    if (isCompleteTask || !curLevelData) return;
    const int* goal = curLevelData->target.taskCodeNum.Find(code);
    if (!goal) return;
    int& count = taskCodeNum[code];
    if (count >= *goal) return;
    ++count;
    if (count == *goal) {
        spdlog::info("complete task code : {}", code);
        CheckCompleteTask();
    }
    ++completeTargetNum;
    const float share = totalTargetNum > 0 ? static_cast<float>(completeTargetNum) / static_cast<float>(totalTargetNum) : 1.0f;
    shell::EventMgr::Invoke(shell::EventNames::CompleteOneTarget, share);
    shell::EventMgr::Invoke(shell::EventNames::ChangeLevelTarget);
}

void CombCtrl::CheckCompleteTask() {
    if (!curLevelData) return;
    for (const auto& [code, goal] : curLevelData->target.taskCodeNum) {
        const int* have = taskCodeNum.Find(code);
        if (!have || *have < goal) return;
    }
    isCompleteTask = true;
}

bool CombCtrl::IsGameOver() const { return (DataConfig().hasStep && totalStep <= 0) || isCompleteTask; }

void CombCtrl::CheckGameOver() {
    if (openGameEndView || (lvlDM && lvlDM->isUIModel()) || !dropObject.empty() || isCheckFilling || !waitFillList.empty() ||
        tapSpecialTimes > 0 || !isStartGame)
        return;
    if (isWaittingShowSmallRedpack) {
        isWaittingShowSmallRedpack = false;
        if (Links().levelViewOnClickSmallRedpack) Links().levelViewOnClickSmallRedpack();
        else LinkMissing("levelViewOnClickSmallRedpack");
        return;
    }
    if (IsGameOver()) {
        StopPrompt(true);
        if (lvlDM) lvlDM->isGameEnding = true;
        OpenEndView();
        return;
    }
    if (!CheckSpecial()) RefreshMap();
}

void CombCtrl::OpenEndView() {
    if (openGameEndView) return;
    openGameEndView = true;
    if (lvlDM) lvlDM->GameEnd(isCompleteTask, totalStep);
    if (Links().openGameEndView) Links().openGameEndView();
}

void CombCtrl::CombToSpecial(const std::vector<MapIndex*>& group, int hitSource) {
    std::vector<board::Cell> emptied;
    for (MapIndex* cell : group) {
        CombEle(cell->Ele(), true, true, false, true, hitSource, false);
        if (!cell->Ele()) emptied.push_back({cell->x(), cell->y()});
    }
    waitFillList.insert(waitFillList.end(), emptied.begin(), emptied.end());
    Invoke("CheckFill", [this] { CheckFill(); }, delayTimeFillEle);
}

void CombCtrl::RemoveSpecial(ElementItem* ele) {
    if (!ele || !ele->mi) return;
    MapIndex* cell = ele->mi;
    CombEle(ele, true, false, 0);
    if (!cell->Ele()) waitFillList.push_back({cell->x(), cell->y()});
}

void CombCtrl::RemoveSpecialList(const std::vector<MapIndex*>& cluster) {
    for (MapIndex* cell : cluster)
        if (ElementItem* e = cell->Ele()) RemoveSpecial(e);
    Invoke("CheckFill", [this] { CheckFill(); }, delayTimeFillEle);
}

void CombCtrl::UseTool(ElementItem*) { selectTool = ToolType::none; }

void CombCtrl::ChangeToolState(ToolType tool) { selectTool = selectTool == tool ? ToolType::none : tool; }

void CombCtrl::MoveToTarget(ElementItem* ele) { PushEle(ele); }

void CombCtrl::PlaceSmallRedpack() {}

} // namespace board
