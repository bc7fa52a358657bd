// CombCtrl: the fill pass (one cell per step, lowest waiting row first), drops, and the hits on
// covers and on the obstacles beside a removal.
#include "board/CombCtrl.h"
#include "board/CombState.h"
#include "board/ElementItem.h"
#include "board/rules/Fill.h"
#include "engine/core/GameObject.h"
#include "engine/util/Check.h"
#include "shell/model/LvlDM.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace board {

// Works the waiting list down one cell at a time, then scans the grid for cells that can be filled
// and goes on until a scan finds none; only then is CheckGameOver asked. A call made from inside
// StartFill returns at once, because isCheckFilling is set there and the outer loop carries on.
void CombCtrl::CheckFill() {
    const auto& g = st_->grid;
    auto& fill = st_->fill;
    auto& waitFillList = fill.waitFillList;
    // Cells whose new block could not be made (no refill code, or one without row or sprite): left
    // empty for this pass, so that the pass ends; the next pass tries them again.
    std::vector<Cell> unfillable;
    auto isUnfillable = [&unfillable](Cell c) { return std::find(unfillable.begin(), unfillable.end(), c) != unfillable.end(); };
    // Written as a loop: each StartFill step ends where the next pass begins.
    while (true) {
        if (!g.isStartGame || st_->goal.isSkipGameWaiting || st_->goal.openGameEndView ||
            (g.lvlDM && g.lvlDM->isUIModel()) || fill.isCheckFilling)
            return;
        if (!waitFillList.empty()) {
            SortWaitFill(waitFillList);
            const board::Cell next = waitFillList.front();
            // Removed before StartFill, which may append to this same list; next is a copy, so the
            // erase does not touch it.
            waitFillList.erase(waitFillList.begin());
            const MapIndex* cell = GetCell(next);
            if (cell && cell->NeedFill() && !StartFill(next.x, next.y)) unfillable.push_back(next);
            continue;
        }
        for (int x = 0; x < g.size_x; ++x)
            for (int y = 0; y < g.size_y; ++y)
                if (const MapIndex* cell = GetCell(x, y);
                    cell && cell->NeedFill() && !isUnfillable({x, y}) && CheckCanFill(x, y))
                    waitFillList.push_back({x, y});
        if (waitFillList.empty()) {
            CheckGameOver();
            return;
        }
    }
}

// A cell that is occupied or has no source still returns true, so CheckFill does not mark it
// unfillable and a later scan may pick it again.
bool CombCtrl::StartFill(int x, int y) {
    const auto& g = st_->grid;
    auto& fill = st_->fill;
    const float speed = st_->tuning.eleDropSpeed;
    bool filled = true;
    fill.isCheckFilling = true;
    MapIndex* cell = GetCell(x, y);
    if (cell && !cell->Ele()) {
        const FillSource source = FindFillSource(*this, x, y);
        if (source.kind == FillSource::NewBlock) {
            // A new block starts above the top row, and above the last element still falling there.
            const MapIndex* top = GetCell(x, g.size_y - 1);
            // With eleSize 1, interal 0 and 9 rows, a column without a top cell starts its blocks
            // at 8 + 1.2 = 9.2.
            float spawnY = top ? top->pos().y + 1.2f * g.eleSize : (g.size_y - 1) * (g.interal + g.eleSize) + 1.2f * g.eleSize;
            // Only the element in the column's highest occupied cell counts. In that example one
            // still at 9.2 pushes the start to 10.4, while one resting at 5 gives 6.2 and max
            // keeps 9.2.
            for (int i = g.size_y - 1; i >= 0; --i) {
                const MapIndex* above = GetCell(x, i);
                if (const ElementItem* e = above ? above->Ele() : nullptr) {
                    spawnY = std::max(spawnY, e->gameObject()->position().y + 1.2f * g.eleSize);
                    break;
                }
            }
            const int code = RandElementCode();
            if (ElementItem* ele = CloneElement(code, {cell->pos().x, spawnY, 0})) {
                cell->ele = ele;
                ele->ResetMapIndex(cell);
                cell->DoMoving(speed, fill.dropEase, fill.isEleDropSpeed);
            } else {
                filled = false;
                // The flag lives in the fill state, not in the pass, so retries in later passes do
                // not repeat the message while it is set.
                if (!fill.refillFailureLogged) {
                    fill.refillFailureLogged = true;
                    spdlog::error("[board] level {}: no new block can be made for cell ({}, {}) (refill code {}); such cells "
                                  "stay empty",
                                  g.curLevelData ? g.curLevelData->lvl : 0, x, y, code);
                }
            }
        } else if (source.kind == FillSource::MoveDown) {
            MapIndex* from = GetCell(x, source.fromY);
            POPGROVE_CHECK(from && from->Ele(), "a fill moves down an element the grid has");
            ElementItem* ele = from->Ele();
            ele->ResetMapIndex(cell);
            cell->ele = ele;
            // Stopped while from still holds the element, then released; the move to the new cell
            // starts only after that.
            from->StopMoving();
            from->ele.reset();
            cell->DoMoving(speed, fill.dropEase, fill.isEleDropSpeed);
            // The gap moves up: with row 0 empty below elements in rows 1 and 2, row 2 being the
            // top, row 0 takes from 1, row 1 from 2, and row 2 gets a new block.
            fill.waitFillList.push_back({x, source.fromY});
        }
    }
    fill.isCheckFilling = false;
    return filled;
}

bool CombCtrl::CheckCanFill(int x, int y) const { return board::CheckCanFill(*this, x, y); }

void CombCtrl::OnEleStartDrop(engine::GameObject* go) {
    auto& dropObject = st_->fill.dropObject;
    engine::Weak<engine::GameObject> w(go);
    if (std::find(dropObject.begin(), dropObject.end(), w) == dropObject.end()) dropObject.push_back(w);
}

// Entries that are gone or inactive are dropped first, so an element recycled in mid-fall does not
// stay listed. Then go itself is removed, even while active; a null go only does the clean-up.
void CombCtrl::OnEleCompleteDrop(engine::GameObject* go) {
    auto& dropObject = st_->fill.dropObject;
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

// A cover with a non-zero UpperCode turns into that row in place; with 0 it is destroyed. One
// whose UpperCode leads to a row with 0 thus goes at the second hit. If the catalogue lacks the
// row, the cover stays as it is.
void CombCtrl::RemoveUp(int x, int y) {
    MapIndex* cell = GetCell(x, y);
    ElementItem* up = cell ? cell->Up() : nullptr;
    if (!up) return;
    if (up->eleInfo && up->eleInfo->UpperCode != 0) {
        if (const Row* row = st_->grid.lvlDM->GetEleByCode(up->eleInfo->UpperCode)) up->ResetEleInfo(row);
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
        // The first hit with source 7 strips a layer and lists 7; the next with 7 is passed over.
        // Source 0 is never matched, so each such hit counts.
        if (hitSource != 0 && std::find(hits.begin(), hits.end(), hitSource) != hits.end()) continue;
        if (e->eleInfo->UpperCode != 0) {
            if (const Row* row = st_->grid.lvlDM->GetEleByCode(e->eleInfo->UpperCode)) e->ResetEleInfo(row);
            hits.push_back(hitSource);
        } else {
            n->DestoryEle();
        }
    }
}

} // namespace board
