// CombCtrl: the fill pass (one cell per step, lowest waiting row first), drops, and the hits on
// covers and on the obstacles beside a removal.
#include "board/CombCtrl.h"
#include "board/ElementItem.h"
#include "board/rules/Fill.h"
#include "engine/core/GameObject.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace board {

void CombCtrl::CheckFill() {
    // Written as a loop: each StartFill step ends where the next pass begins.
    while (true) {
        if (!isStartGame || isSkipGameWaiting || openGameEndView || (lvlDM && lvlDM->isUIModel()) || isCheckFilling)
            return;
        if (!waitFillList.empty()) {
            SortWaitFill(waitFillList);
            const board::Cell next = waitFillList.front();
            waitFillList.erase(waitFillList.begin());
            const MapIndex* cell = GetCell(next);
            if (cell && cell->NeedFill()) StartFill(next.x, next.y);
            continue;
        }
        for (int x = 0; x < size_x; ++x)
            for (int y = 0; y < size_y; ++y)
                if (const MapIndex* cell = GetCell(x, y); cell && cell->NeedFill() && CheckCanFill(x, y))
                    waitFillList.push_back({x, y});
        if (waitFillList.empty()) {
            CheckGameOver();
            return;
        }
    }
}

void CombCtrl::StartFill(int x, int y) {
    isCheckFilling = true;
    MapIndex* cell = GetCell(x, y);
    if (cell && !cell->Ele()) {
        const FillSource source = FindFillSource(*this, x, y);
        if (source.kind == FillSource::NewBlock) {
            float spawnY = GetCell(x, size_y - 1) ? GetCell(x, size_y - 1)->pos().y + 1.2f * eleSize
                                                   : (size_y - 1) * (interal + eleSize) + 1.2f * eleSize;
            for (int i = size_y - 1; i >= 0; --i) {
                const MapIndex* above = GetCell(x, i);
                if (const ElementItem* e = above ? above->Ele() : nullptr) {
                    spawnY = std::max(spawnY, e->gameObject()->position().y + 1.2f * eleSize);
                    break;
                }
            }
            if (ElementItem* ele = CloneElement(RandElementCode(), {cell->pos().x, spawnY, 0})) {
                cell->ele = ele;
                ele->ResetMapIndex(cell);
                cell->DoMoving(eleDropSpeed, dropEase, isEleDropSpeed);
            }
        } else if (source.kind == FillSource::MoveDown) {
            MapIndex* from = GetCell(x, source.fromY);
            ElementItem* ele = from->Ele();
            ele->ResetMapIndex(cell);
            cell->ele = ele;
            from->StopMoving();
            from->ele.reset();
            cell->DoMoving(eleDropSpeed, dropEase, isEleDropSpeed);
            waitFillList.push_back({x, source.fromY});
        }
    }
    isCheckFilling = false;
}

bool CombCtrl::CheckCanFill(int x, int y) const { return board::CheckCanFill(*this, x, y); }

void CombCtrl::OnEleStartDrop(engine::GameObject* go) {
    engine::Weak<engine::GameObject> w(go);
    if (std::find(dropObject.begin(), dropObject.end(), w) == dropObject.end()) dropObject.push_back(w);
}

void CombCtrl::OnEleCompleteDrop(engine::GameObject* go) {
    dropObject.erase(std::remove_if(dropObject.begin(), dropObject.end(),
                                    [](const auto& w) {
                                        const engine::GameObject* o = w.get();
                                        return !o || !o->activeInHierarchy();
                                    }),
                     dropObject.end());
    if (go) {
        engine::Weak<engine::GameObject> w(go);
        if (auto it = std::find(dropObject.begin(), dropObject.end(), w); it != dropObject.end()) dropObject.erase(it);
    }
    CheckGameOver();
}

void CombCtrl::RemoveUp(int x, int y) {
    MapIndex* cell = GetCell(x, y);
    ElementItem* up = cell ? cell->Up() : nullptr;
    if (!up) return;
    if (up->eleInfo && up->eleInfo->UpperCode != 0) {
        if (const Row* row = lvlDM->GetEleByCode(up->eleInfo->UpperCode)) up->ResetEleInfo(row);
        else spdlog::error("[board] catalogue has no row for UpperCode {}", up->eleInfo->UpperCode);
        return;
    }
    cell->DestoryUp();
}

void CombCtrl::RemoveAroundEleObs(int x, int y, int hitSource) {
    for (const board::Cell step : kNeighbourSteps) {
        MapIndex* n = GetCell(x + step.x, y + step.y);
        ElementItem* e = n ? n->Ele() : nullptr;
        if (!e || !e->CanEdgeEffect()) continue;
        auto& hits = e->hitSourceList;
        if (hitSource != 0 && std::find(hits.begin(), hits.end(), hitSource) != hits.end()) continue;
        if (e->eleInfo->UpperCode != 0) {
            if (const Row* row = lvlDM->GetEleByCode(e->eleInfo->UpperCode)) e->ResetEleInfo(row);
            hits.push_back(hitSource);
        } else {
            n->DestoryEle();
        }
    }
}

} // namespace board
