// CombCtrl: the settled-board scan (hint group, forecast sprites, glows, tutorial group guides),
// the repair of a board without a move (shuffle or re-colouring) and the idle hint.
#include "board/CombCtrl.h"
#include "board/CombState.h"
#include "board/ElementItem.h"
#include "board/guide/NewGuidanceView.h"
#include "board/link/BoardViews.h"
#include "board/rules/MoveScan.h"
#include "board/rules/Shuffle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/util/Check.h"
#include "engine/util/Random.h"
#include "shell/model/LvlDM.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace board {

// The settled-board scan: forecasts and glows on what a tap would make, the hint's group, and the
// tutorial's group guides while they are still to be shown. True when a move exists.
bool CombCtrl::CheckSpecial() {
    auto& guide = st_->guide;
    auto& list_guide1 = guide.list_guide1;
    auto& list_guide2 = guide.list_guide2;
    st_->hint.promptList.clear();
    const MoveScanResult scan = ScanMoves(*this, guide.isCheckNewGuid_comb1, guide.isCheckNewGuid_comb2);
    for (const ScanGroup& group : scan.groups) {
        const std::vector<MapIndex*> cells = ToCells(*this, group.cells);
        if (group.special) {
            // A special on its own has its glow switched off, which also clears one left from an
            // earlier scan; two or more together switch it on.
            for (MapIndex* cell : cells)
                if (ElementItem* e = cell->Ele()) e->ShowEffLight(cells.size() >= 2);
        } else {
            ResetEleSprite({cells}, ForecastSuffix(cells.size()));
        }
    }
    st_->hint.promptList = ToCells(*this, scan.promptList);
    // Assigned only when the scan found such a group; otherwise the list from an earlier scan
    // stays, which is why the conditions below also test scan.guide1 and scan.guide2.
    if (scan.guide1) list_guide1 = ToCells(*this, *scan.guide1);
    if (scan.guide2) list_guide2 = ToCells(*this, *scan.guide2);

    // While a guide view is open no further one is started, and the first guide takes precedence
    // over the second when both groups are found.
    if (!GuideViewOpen()) {
        // Four cells are required because the guide is placed at the fourth, index 3.
        if (scan.guide1 && guide.isCheckNewGuid_comb1 && list_guide1.size() >= 4) {
            OpenGuide(6, list_guide1[3]->pos());
            // The order grows with the row, so a block in row 5 gets 306 and draws over its
            // neighbour in row 4 with 305.
            for (MapIndex* cell : list_guide1)
                if (ElementItem* e = cell->Ele(); e && e->spr) e->spr->sortingOrder = cell->y() + 301;
        } else if (scan.guide2 && guide.isCheckNewGuid_comb2 && !list_guide2.empty()) {
            OpenGuide(7, list_guide2.front()->pos());
            for (MapIndex* cell : list_guide2)
                if (ElementItem* e = cell->Ele()) {
                    // The sprite sits one step above its own glow, 302 against 301.
                    if (e->spr) e->spr->sortingOrder = 302;
                    e->SetEffLightOrder(301);
                }
        }
    }
    return scan.hasMove;
}

// The name is built from ResName and not from the sprite now shown, so repeated scans replace the
// suffix instead of piling it up, and an empty suffix brings back the plain sprite. Null cells,
// empty cells and elements without eleInfo are skipped.
void CombCtrl::ResetEleSprite(const std::vector<std::vector<MapIndex*>>& lists, const std::string& add) {
    for (const auto& list : lists)
        for (MapIndex* cell : list)
            if (ElementItem* e = cell ? cell->Ele() : nullptr; e && e->eleInfo) e->ResetSprite(e->eleInfo->ResName + add);
}

// Turns the plan's coordinates into live cells and elements and stores them in the hint state,
// where RefreshMap checks them and IERefershChange uses them up. Elements are held weakly because
// the shuffle runs over several frames, and one that is gone by then must read as null.
void CombCtrl::CanRefreshToTap2() {
    const ShufflePlan plan = board::CanRefreshToTap2(*this);
    auto elementsOf = [this](const std::vector<board::Cell>& cells) {
        std::vector<engine::Weak<ElementItem>> out;
        for (MapIndex* cell : ToCells(*this, cells)) out.emplace_back(cell->Ele());
        return out;
    };
    auto& hint = st_->hint;
    hint.refreshMIs = ToCells(*this, plan.refreshMIs);
    hint.refreshEles = elementsOf(plan.refreshEles);
    hint.canRefresEls = elementsOf(plan.canRefresEls);
    hint.canRefreshMis = ToCells(*this, plan.canRefreshMis);
}

std::vector<MapIndex*> CombCtrl::FindMapIndexCanRefreshToTap() {
    return ToCells(*this, board::FindMapIndexCanRefreshToTap(*this));
}

// A board without a move is shuffled so that a pair meets; when no shuffle can make one, every block
// is re-coloured around a pair given one colour; a board without even two touching cells is stuck.
void CombCtrl::RefreshMap() {
    CanRefreshToTap2();
    const auto& hint = st_->hint;
    // The shuffle gives one element to one cell, so each pair of lists must match in length: five
    // elements for four cells would leave one without a place. Any mismatch, or fewer than two
    // meeting cells, falls through to re-colouring.
    if (hint.canRefreshMis.size() > 1 && hint.refreshMIs.size() == hint.refreshEles.size() &&
        hint.canRefreshMis.size() == hint.canRefresEls.size()) {
        StartCoroutine(IERefershChange());
        return;
    }
    const std::vector<MapIndex*> pair = FindMapIndexCanRefreshToTap();
    if (pair.size() < 2) {
        spdlog::warn("没有相邻的格子 --- 几乎不可能存在");
        engine::Services::Get<BoardViews>().OpenCanntPlayView();
        return;
    }
    ReColour(pair);
}

void CombCtrl::ReColour(const std::vector<MapIndex*>& pair) {
    const shell::LvlDM& model = *st_->grid.lvlDM;
    // One draw serves the whole pair, which is what guarantees a move; the loop below draws again
    // for each other cell.
    if (const Row* row = model.GetEleByCode(RandElementCode()))
        for (MapIndex* cell : pair) {
            POPGROVE_CHECK(cell->Ele(), "the re-coloured pair holds two elements");
            cell->Ele()->ResetEleInfo(row);
        }
    for (int x = 0; x < st_->grid.size_x; ++x) {
        for (int y = 0; y < st_->grid.size_y; ++y) {
            MapIndex* cell = GetCell(x, y);
            // The pair is left out here, since a fresh draw could give its two cells different
            // colours and undo the move.
            if (!cell || !cell->CanComb() || std::find(pair.begin(), pair.end(), cell) != pair.end()) continue;
            if (const Row* row = model.GetEleByCode(RandElementCode())) cell->Ele()->ResetEleInfo(row);
        }
    }
}

// The shuffle: the elements that must not meet are dealt to random cells, the pair that must meet
// goes to its two cells, then every moved element glides to its new cell.
engine::Sequence CombCtrl::IERefershChange() {
    // These are references into the shared hint state, not copies: refreshEles and refreshMIs are
    // drained in place, and a new plan stored while this sequence is suspended would change what
    // it works on.
    auto& hint = st_->hint;
    auto& refreshEles = hint.refreshEles;
    auto& refreshMIs = hint.refreshMIs;
    const auto& canRefresEls = hint.canRefresEls;
    const auto& canRefreshMis = hint.canRefreshMis;
    hint.isRefreshing = true;
    // Copied before the lists are drained, so the glide at the end still reaches every element,
    // including those of the pair that are dropped from refreshEles next.
    std::vector<engine::Weak<ElementItem>> moved = refreshEles;
    auto dropFirst = [](auto& list, const auto& item) {
        // Removes just the first match and ignores an item that is not in the list.
        if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
    };
    for (const auto& e : canRefresEls) dropFirst(refreshEles, e);
    for (MapIndex* c : canRefreshMis) dropFirst(refreshMIs, c);
    // A random cell is taken for the element at the front and both are erased, so no cell is dealt
    // twice. With cells A, B, C and a draw of 1, the first element gets B and the next chooses
    // between A and C.
    while (!refreshEles.empty() && !refreshMIs.empty()) {
        const auto i = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(refreshMIs.size())));
        MapIndex* cell = refreshMIs[i];
        if (ElementItem* e = refreshEles.front().get()) {
            // Element and cell refer to each other, so both sides are set; the glide later reads
            // its destination from e->mi.
            e->ResetMapIndex(cell);
            cell->ele = e;
        }
        refreshEles.erase(refreshEles.begin());
        refreshMIs.erase(refreshMIs.begin() + static_cast<std::ptrdiff_t>(i));
    }
    co_await engine::WaitFrame();
    // The lists run in parallel: element k of the pair goes to cell k.
    for (std::size_t k = 0; k < canRefresEls.size() && k < canRefreshMis.size(); ++k) {
        if (ElementItem* e = canRefresEls[k].get()) {
            e->ResetMapIndex(canRefreshMis[k]);
            canRefreshMis[k]->ele = e;
        }
    }
    co_await engine::WaitFrame();
    for (const auto& w : moved) {
        if (ElementItem* e = w.get(); e && e->mi) {
            // An earlier tween on the object is ended first, or it would compete with the glide
            // for the position.
            engine::Tweens::Kill(e->gameObject());
            engine::Tweens::Move(e->gameObject(), e->mi->pos(), 0.2f);
        }
    }
    // Longer than the 0.2 second glide, so isRefreshing drops only after the elements have had
    // time to arrive.
    co_await engine::WaitSeconds{0.3f};
    hint.isRefreshing = false;
}

void CombCtrl::StartPrompt() {
    auto& hint = st_->hint;
    // A repeated call leaves the running hint alone instead of starting Scale again on its
    // elements.
    if (hint.isPrompting) return;
    for (MapIndex* cell : hint.promptList)
        if (ElementItem* e = cell ? cell->Ele() : nullptr) e->Scale();
    hint.isPrompting = true;
}

// Elements are set to idle before the list may be emptied, because the list is the only record
// here of which ones were animated. Without clear the group is kept and StartPrompt can show it
// again; with clear it stays empty until the next CheckSpecial.
void CombCtrl::StopPrompt(bool clear) {
    auto& hint = st_->hint;
    for (MapIndex* cell : hint.promptList)
        if (ElementItem* e = cell ? cell->Ele() : nullptr) e->Idle();
    if (clear) hint.promptList.clear();
    hint.promptTime = 0;
    hint.isPrompting = false;
}

} // namespace board
