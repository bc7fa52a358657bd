// CombCtrl: the settled-board scan (hint group, forecast sprites, glows, tutorial group guides),
// the repair of a board without a move (shuffle or re-colouring) and the idle hint.
#include "board/BoardLinks.h"
#include "board/CombCtrl.h"
#include "board/ElementItem.h"
#include "board/guide/NewGuidanceView.h"
#include "board/rules/MoveScan.h"
#include "board/rules/Shuffle.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/util/Random.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace board {

namespace {
std::vector<MapIndex*> ToCells(const CombCtrl& ctrl, const std::vector<Cell>& cells) {
    std::vector<MapIndex*> out;
    out.reserve(cells.size());
    for (const Cell c : cells) out.push_back(ctrl.GetCell(c));
    return out;
}
} // namespace

bool CombCtrl::CheckSpecial() {
    promptList.clear();
    const MoveScanResult scan = ScanMoves(*this, isCheckNewGuid_comb1, isCheckNewGuid_comb2);
    for (const ScanGroup& group : scan.groups) {
        const std::vector<MapIndex*> cells = ToCells(*this, group.cells);
        if (group.special) {
            for (MapIndex* cell : cells)
                if (ElementItem* e = cell->Ele()) e->ShowEffLight(cells.size() >= 2);
        } else {
            ResetEleSprite({cells}, ForecastSuffix(cells.size()));
        }
    }
    promptList = ToCells(*this, scan.promptList);
    if (scan.guide1) list_guide1 = ToCells(*this, *scan.guide1);
    if (scan.guide2) list_guide2 = ToCells(*this, *scan.guide2);

    if (!GuideViewOpen()) {
        if (scan.guide1 && isCheckNewGuid_comb1 && list_guide1.size() >= 4) {
            OpenGuide(6, list_guide1[3]->pos());
            for (MapIndex* cell : list_guide1)
                if (ElementItem* e = cell->Ele(); e && e->spr) e->spr->sortingOrder = cell->y() + 301;
        } else if (scan.guide2 && isCheckNewGuid_comb2 && !list_guide2.empty()) {
            OpenGuide(7, list_guide2.front()->pos());
            for (MapIndex* cell : list_guide2)
                if (ElementItem* e = cell->Ele()) {
                    if (e->spr) e->spr->sortingOrder = 302;
                    e->SetEffLightOrder(301);
                }
        }
    }
    return scan.hasMove;
}

void CombCtrl::ResetEleSprite(const std::vector<std::vector<MapIndex*>>& lists, const std::string& add) {
    for (const auto& list : lists)
        for (MapIndex* cell : list)
            if (ElementItem* e = cell ? cell->Ele() : nullptr; e && e->eleInfo) e->ResetSprite(e->eleInfo->ResName + add);
}

void CombCtrl::CanRefreshToTap2() {
    const ShufflePlan plan = board::CanRefreshToTap2(*this);
    auto elementsOf = [this](const std::vector<board::Cell>& cells) {
        std::vector<engine::Weak<ElementItem>> out;
        for (const board::Cell c : cells) out.emplace_back(GetCell(c)->Ele());
        return out;
    };
    refreshMIs = ToCells(*this, plan.refreshMIs);
    refreshEles = elementsOf(plan.refreshEles);
    canRefresEls = elementsOf(plan.canRefresEls);
    canRefreshMis = ToCells(*this, plan.canRefreshMis);
}

std::vector<MapIndex*> CombCtrl::FindMapIndexCanRefreshToTap() {
    return ToCells(*this, board::FindMapIndexCanRefreshToTap(*this));
}

void CombCtrl::RefreshMap() {
    CanRefreshToTap2();
    if (canRefreshMis.size() > 1 && refreshMIs.size() == refreshEles.size() && canRefreshMis.size() == canRefresEls.size()) {
        StartCoroutine(IERefershChange());
        return;
    }
    const std::vector<MapIndex*> pair = FindMapIndexCanRefreshToTap();
    if (pair.size() < 2) {
        spdlog::warn("没有相邻的格子 --- 几乎不可能存在");
        if (Links().openView) Links().openView("CanntPlayView");
        else LinkMissing("openView");
        return;
    }
    ReColour(pair);
}

void CombCtrl::ReColour(const std::vector<MapIndex*>& pair) {
    if (const Row* row = lvlDM->GetEleByCode(RandElementCode()))
        for (MapIndex* cell : pair) cell->Ele()->ResetEleInfo(row);
    for (int x = 0; x < size_x; ++x) {
        for (int y = 0; y < size_y; ++y) {
            MapIndex* cell = GetCell(x, y);
            if (!cell || !cell->CanComb() || std::find(pair.begin(), pair.end(), cell) != pair.end()) continue;
            if (const Row* row = lvlDM->GetEleByCode(RandElementCode())) cell->Ele()->ResetEleInfo(row);
        }
    }
}

engine::Sequence CombCtrl::IERefershChange() {
    isRefreshing = true;
    std::vector<engine::Weak<ElementItem>> moved = refreshEles;
    auto dropFirst = [](auto& list, const auto& item) {
        if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
    };
    for (const auto& e : canRefresEls) dropFirst(refreshEles, e);
    for (MapIndex* c : canRefreshMis) dropFirst(refreshMIs, c);
    while (!refreshEles.empty() && !refreshMIs.empty()) {
        const auto i = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(refreshMIs.size())));
        MapIndex* cell = refreshMIs[i];
        if (ElementItem* e = refreshEles.front().get()) {
            e->ResetMapIndex(cell);
            cell->ele = e;
        }
        refreshEles.erase(refreshEles.begin());
        refreshMIs.erase(refreshMIs.begin() + static_cast<std::ptrdiff_t>(i));
    }
    co_await engine::WaitFrame();
    for (std::size_t k = 0; k < canRefresEls.size() && k < canRefreshMis.size(); ++k) {
        if (ElementItem* e = canRefresEls[k].get()) {
            e->ResetMapIndex(canRefreshMis[k]);
            canRefreshMis[k]->ele = e;
        }
    }
    co_await engine::WaitFrame();
    for (const auto& w : moved) {
        if (ElementItem* e = w.get(); e && e->mi) {
            engine::Tweens::Kill(e->gameObject());
            engine::Tweens::Move(e->gameObject(), e->mi->pos(), 0.2f);
        }
    }
    co_await engine::WaitSeconds{0.3f};
    isRefreshing = false;
}

void CombCtrl::StartPrompt() {
    if (isPrompting) return;
    for (MapIndex* cell : promptList)
        if (ElementItem* e = cell ? cell->Ele() : nullptr) e->Scale();
    isPrompting = true;
}

void CombCtrl::StopPrompt(bool clear) {
    for (MapIndex* cell : promptList)
        if (ElementItem* e = cell ? cell->Ele() : nullptr) e->Idle();
    if (clear) promptList.clear();
    promptTime = 0;
    isPrompting = false;
}

} // namespace board
