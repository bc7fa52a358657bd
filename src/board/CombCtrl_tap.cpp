// CombCtrl: per-frame input, the tap, the group searches over cells, the hit primitive and the
// tutorial gates of the first levels.
#include "board/CombCtrl.h"
#include "board/CombState.h"
#include "board/ElementItem.h"
#include "board/LevelModel.h"
#include "board/guide/NewGuidanceView.h"
#include "board/link/BoardAnalytics.h"
#include "board/link/LevelScreen.h"
#include "board/rules/Groups.h"
#include "economy/controller/GameMgr.h"
#include "economy/controller/SoundType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Physics2D.h"
#include "engine/storage/Settings.h"
#include "shell/event/EventMgr.h"
#include "shell/model/LvlDM.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace board {

namespace {
ElementItem* ElementAt(engine::Vector2 screen) {
    engine::BoxCollider2D* hit = engine::Physics2D::RaycastScreen(screen);
    return hit ? hit->gameObject()->GetComponent<ElementItem>() : nullptr;
}

bool InList(const std::vector<MapIndex*>& list, const MapIndex* mi) {
    return std::find(list.begin(), list.end(), mi) != list.end();
}

// The idle hint starts after this long on a settled board without a tap.
constexpr float kPromptDelay = 3.0f;
} // namespace

bool CombCtrl::CanTapEle() const {
    return !IsGameOver() && st_->special.tapSpecialTimes == 0 && !st_->hint.isRefreshing && !st_->special.isUsingTools;
}

void CombCtrl::Update() {
    const auto& g = st_->grid;
    auto& guide = st_->guide;
    if (!g.running || !g.isStartGame || guide.isNewGuiding) return;
    const bool pressed = engine::Input::GetMouseButtonDown(0);
    const bool busy = !CanTapEle() || (g.lvlDM && g.lvlDM->isUIModel());
    if (busy) {
        // A press on a board that should have ended but did not: the end check runs again.
        if (pressed && IsGameOver() && st_->special.tapSpecialTimes == 0 && !st_->goal.openGameEndView &&
            !st_->goal.isChangingStep) {
            spdlog::warn("没有检测到掉落结束或者未等待特殊元素消除结束");
            CheckGameOver();
        }
        return;
    }
    if (guide.newGuidStep == 0 && !GuideViewOpen() && IsSettled()) {
        st_->hint.promptTime += engine::Time::deltaTime;
        if (st_->hint.promptTime > kPromptDelay) StartPrompt();
    }
    if (!pressed) return;
    StopPrompt(false);
    // The goal guide closes on any press, wherever it lands.
    if (guide.newGuidStep == 13 && GuideViewOpen() && engine::Services::Get<LevelScreen>().IsOpen()) {
        FinishGuidStep13();
        return;
    }
    if (ElementItem* ele = ElementAt(engine::Input::mousePosition())) TapElement(ele);
}

void CombCtrl::TapElement(ElementItem* ele) {
    if (!ele || !ele->mi) return;
    if (!TutorialLetsTap(ele->mi, ele)) return;
    // While the small red packet waits to be handed over the board takes no move.
    if (st_->goal.isWaittingShowSmallRedpack) return;
    if (st_->special.selectTool != ToolType::none && ele->CanTap_UseTool()) {
        UseTool(ele);
        return;
    }
    if (!ele->CanTap()) return;
    if (st_->grid.testTool) {
        if (const Row* row = st_->grid.lvlDM->GetEleByCode(st_->grid.testToolChangeCode)) ele->ResetEleInfo(row);
        return;
    }
    PlayMove(ele);
    if (!st_->grid.hasTapElement) TrackFirstTap();
}

std::optional<std::vector<MapIndex*>> CombCtrl::GuidedCells() const {
    const auto& guide = st_->guide;
    std::vector<MapIndex*> cells;
    auto add = [&](int x, int y) {
        if (MapIndex* c = GetCell(x, y)) cells.push_back(c);
    };
    if (guide.newGuidStep == 2) {
        add(guide.rocketCell.x, guide.rocketCell.y);
    } else if (guide.newGuidStep == 1) {
        for (int x = 2; x <= 4; ++x) add(x, 4);  // the prepared row of the first level
    } else if (guide.isCheckNewGuid_comb1 && !guide.list_guide1.empty() && GuideViewOpen()) {
        cells = guide.list_guide1;
    } else if (guide.isCheckNewGuid_comb2 && !guide.list_guide2.empty() && GuideViewOpen()) {
        cells = guide.list_guide2;
    } else {
        return std::nullopt;
    }
    return cells;
}

// While a tutorial step points at cells, only a tap there counts, and it moves the tutorial on.
bool CombCtrl::TutorialLetsTap(const MapIndex* mi, const ElementItem* ele) {
    const auto guided = GuidedCells();
    if (!guided) return true;
    if (!InList(*guided, mi)) return false;
    auto& guide = st_->guide;
    auto closeGuide = [&guide] {
        if (auto* view = guide.newGuidView.get()) view->CloseNewGuid();
        guide.newGuidView.reset();
    };
    if (guide.newGuidStep == 2) {
        if (!ele->IsSpecialType()) return false;
        closeGuide();
        if (DataConfig().isGuidTarget) {
            guide.newGuidStep = 13;
            guide.isNewGuiding = true;
            StartCoroutine(IENewGuidStep13());
        } else {
            guide.newGuidStep = 0;
            CheckGuidComb();
        }
    } else if (guide.newGuidStep == 1) {
        closeGuide();
        guide.rocketColumn = mi->x();
        guide.newGuidStep = 2;
        guide.isNewGuiding = true;
        StartCoroutine(IENewGuidStep2());
    } else if (guide.isCheckNewGuid_comb1 && !guide.list_guide1.empty()) {
        engine::Settings::SetInt("NewGuid_6", 1);
        guide.list_guide1.clear();
        guide.isCheckNewGuid_comb1 = false;
        closeGuide();
    } else {
        engine::Settings::SetInt("NewGuid_7", 1);
        guide.list_guide2.clear();
        guide.isCheckNewGuid_comb2 = false;
        closeGuide();
    }
    return true;
}

// A tap on a special fires its cluster; a tap on a block removes its group when the group is big
// enough (five or more merge into a special). Either costs a move.
void CombCtrl::PlayMove(ElementItem* ele) {
    MapIndex* mi = ele->mi;
    auto& goal = st_->goal;
    if (economy::GameMgr::Instacne) economy::GameMgr::Instacne->PlaySound(economy::SoundType::item_place);
    auto spendMove = [&goal] {
        --goal.totalStep;
        shell::EventMgr::Invoke(shell::EventNames::ChangeLevelLimit, static_cast<std::int32_t>(goal.totalStep));
    };
    if (ele->IsSpecialType()) {
        spendMove();
        std::vector<MapIndex*> cluster;
        CheckCombSpecail(mi, cluster);
        RemoveSpecialList(cluster);
        return;
    }
    std::vector<MapIndex*> group;
    CheckComb(mi, group);
    if (group.size() < static_cast<std::size_t>(st_->grid.combNum)) return;
    spendMove();
    const int hitSource = GetHitSourceCount();
    if (group.size() >= 5) {
        CombToSpecial(group, hitSource);
        return;
    }
    std::vector<Cell> emptied;
    for (MapIndex* cell : group) {
        CombEle(cell->Ele(), true, true, false, true, hitSource, false);
        if (!cell->Ele()) emptied.push_back({cell->x(), cell->y()});
    }
    auto& waiting = st_->fill.waitFillList;
    waiting.insert(waiting.end(), emptied.begin(), emptied.end());
    Invoke("CheckFill", [this] { CheckFill(); }, st_->tuning.delayTimeFillEle);
}

int CombCtrl::GetHitSourceCount() { return ++st_->special.hitEleIndex; }

void CombCtrl::TrackFirstTap() {
    st_->grid.startGameTime = static_cast<float>(engine::Time::time);
    st_->grid.hasTapElement = true;
    const int level = st_->grid.lvlDM ? st_->grid.lvlDM->curLevel() : 0;
    auto& analytics = engine::Services::Get<BoardAnalytics>();
    analytics.TrackEventArray("PullzeGame", {{"activity_state", "点击消除"}},
                              {{"activity_state_value", 3}, {"level_number", level}}, {});
    analytics.TrackGALevel(level, 0);
}

void CombCtrl::CheckComb(MapIndex* mi, std::vector<MapIndex*>& mapList) {
    if (!mi) return;
    for (MapIndex* cell : ToCells(*this, GroupOf(*this, {mi->x(), mi->y()}))) mapList.push_back(cell);
}

void CombCtrl::CheckCombSpecail(MapIndex* mi, std::vector<MapIndex*>& mapList) {
    if (!mi) return;
    for (MapIndex* cell : ToCells(*this, SpecialClusterOf(*this, {mi->x(), mi->y()}))) mapList.push_back(cell);
}

// The hit primitive. OpEle works on the element itself: a special fires (with checkSpecail), a
// layered element loses a layer, else it leaves its cell — kept alive for a flight with
// SetNullButNotDestory, else back to the pool. checkUp hits the cover on the cell, checkAround the
// obstacles beside it, once per hit source.
void CombCtrl::CombEle(ElementItem* ele, bool checkUp, bool checkAround, bool SetNullButNotDestory, bool OpEle,
                       int hitSource, bool checkSpecail) {
    if (!ele || (ele->isWaitingBoom && checkSpecail) || ele->isPlayingRemoveEff) return;
    MapIndex* mi = ele->mi;
    if (!mi) return;
    const int x = mi->x(), y = mi->y();
    auto& goal = st_->goal;
    if (goal.redpackMapIndex == mi) {
        goal.redpackMapIndex = nullptr;
        goal.isWaittingShowSmallRedpack = true;
    }
    if (OpEle) {
        if (checkSpecail && ele->IsSpecialType()) {
            RemoveSpecial(ele);
        } else if (ele->eleInfo && ele->eleInfo->UpperCode != 0) {
            if (const Row* upper = st_->grid.lvlDM->GetEleByCode(ele->eleInfo->UpperCode)) ele->ResetEleInfo(upper);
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

void CombCtrl::SetHomeGuiding(bool running) {
    auto& guide = st_->guide;
    guide.isNewGuiding = running;
    if (!running && (guide.newGuidStep == 4 || guide.newGuidStep == 8)) guide.newGuidStep = 0;
}

void CombCtrl::CheckGuidComb() {
    const shell::LvlDM* model = st_->grid.lvlDM;
    if (!model || model->curLevel() > 3) return;
    if (engine::Settings::GetInt("NewGuid_6", 0) == 0) st_->guide.isCheckNewGuid_comb1 = true;
    if (engine::Settings::GetInt("NewGuid_7", 0) == 0) st_->guide.isCheckNewGuid_comb2 = true;
}

bool CombCtrl::GuideViewOpen() const {
    const NewGuidanceView* view = st_->guide.newGuidView.get();
    return view && !view->gameObject()->isDestroying();
}

void CombCtrl::OpenGuide(int step, engine::Vector3 handPos) {
    NewGuidanceView* view = NewGuidanceView::OpenGuide();
    if (!view) return;
    st_->guide.newGuidView = view;
    view->Show(step, handPos, nullptr);
}

// After the first move: point at the rocket it made, drawn above the tutorial shade.
// Step 2 points at the rocket wherever the guided move left it: any cell of the prepared row may be
// tapped, and the rocket forms in the tapped column (a fixed cell would hold no rocket after a tap
// beside the hand, and the board would take no tap again).
engine::Sequence CombCtrl::IENewGuidStep2() {
    co_await engine::WaitSeconds{0.3f};
    co_await engine::WaitUntil{[this] { return IsSettled(); }};
    auto& guide = st_->guide;
    for (int y = 0; y < sizeY(); ++y)
        if (const MapIndex* c = GetCell(guide.rocketColumn, y); c && c->Ele() && c->Ele()->IsSpecialType())
            guide.rocketCell = {guide.rocketColumn, y};
    if (MapIndex* cell = GetCell(guide.rocketCell)) {
        OpenGuide(2, cell->pos());
        if (ElementItem* e = cell->Ele(); e && e->spr) e->spr->sortingOrder = 301;
    }
    guide.isNewGuiding = false;
}

// After the rocket: point at the first goal slot, lifted above the shade.
engine::Sequence CombCtrl::IENewGuidStep13() {
    co_await engine::WaitSeconds{0.6f};
    LevelScreen& screen = engine::Services::Get<LevelScreen>();
    OpenGuide(13, screen.GetTargetPos());
    screen.ShowTarget_Up(true);
    st_->guide.isNewGuiding = false;
}

void CombCtrl::FinishGuidStep13() {
    auto& guide = st_->guide;
    guide.newGuidStep = 0;
    if (auto* view = guide.newGuidView.get()) view->Close();
    guide.newGuidView.reset();
    engine::Services::Get<LevelScreen>().ShowTarget_Up(false);
    CheckGuidComb();
    Invoke("CheckGameOver", [this] { CheckGameOver(); }, 0.02f);
}

} // namespace board
